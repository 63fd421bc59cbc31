#pragma once
// The shared random generator: one per world, seedable, so a run is reproducible.
#include <cstdint>

#include "platform/math/Math.h"

namespace sg {

class RandomGenerator {
public:
    explicit RandomGenerator(uint64_t seed = 0x5eed) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t NextU32();
    float Value();                                  // [0, 1]
    int Range(int minInclusive, int maxExclusive);  // min when the range is empty
    float Range(float minInclusive, float maxInclusive);
    Vector3 InsideUnitSphere();
    Vector2 InsideUnitCircle();
    Vector3 OnUnitSphere();

private:
    uint64_t state_[2];
};

struct Random {
    static void InitState(int seed);
    static float value();
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static Vector3 insideUnitSphere();
    static Vector2 insideUnitCircle();
    static Vector3 onUnitSphere();
};

}  // namespace sg

/*
 * Produces a repeatable random sequence from a seed and shapes it into floats, integer ranges and
 * points in or on unit shapes. Everything draws from NextU32, so each draw moves the shared
 * sequence on for later callers.
 */
#include "platform/core/Random.h"

#include <cmath>

#include "platform/core/World.h"

namespace sg {

namespace {
// Advances `x` in place, so consecutive calls give different words. Seed relies on this: the two
// state words cannot both be zero, a state xorshift would never leave.
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

void RandomGenerator::Seed(uint64_t seed) {
    state_[0] = SplitMix(seed);
    state_[1] = SplitMix(seed);
}

// xorshift128+: small, fast, and the same sequence on every platform.
uint32_t RandomGenerator::NextU32() {
    uint64_t s1 = state_[0];
    const uint64_t s0 = state_[1];
    state_[0] = s0;
    s1 ^= s1 << 23;
    state_[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
    return static_cast<uint32_t>((state_[1] + s0) >> 32);
}

float RandomGenerator::Value() {
    // 24 random bits over [0, 2^24] inclusive of both ends.
    return static_cast<float>(NextU32() % 16777217u) / 16777216.0f;
}

int RandomGenerator::Range(int minInclusive, int maxExclusive) {
    // An empty range returns without drawing, so the sequence does not advance.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits because the full int range spans 4294967295, too much for an int.
    // Range(3, 7) has span 4 and yields 3 to 6.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(NextU32() % span));
}

float RandomGenerator::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

Vector3 RandomGenerator::InsideUnitSphere() {
    for (;;) {
        Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        // Points of the cube outside the sphere are redrawn, which keeps the spread even; the
        // number of draws therefore varies.
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector2 RandomGenerator::InsideUnitCircle() {
    for (;;) {
        Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 RandomGenerator::OnUnitSphere() {
    for (;;) {
        Vector3 p = InsideUnitSphere();
        // Points very near the centre are redrawn, as they are too short to normalize reliably.
        if (p.sqrMagnitude() > 1e-6f) return p.normalized();
    }
}

void Random::InitState(int seed) { World::Current().random().Seed(static_cast<uint64_t>(seed)); }
float Random::value() { return World::Current().random().Value(); }
int Random::Range(int a, int b) { return World::Current().random().Range(a, b); }
float Random::Range(float a, float b) { return World::Current().random().Range(a, b); }
Vector3 Random::insideUnitSphere() { return World::Current().random().InsideUnitSphere(); }
Vector2 Random::insideUnitCircle() { return World::Current().random().InsideUnitCircle(); }
Vector3 Random::onUnitSphere() { return World::Current().random().OnUnitSphere(); }

}  // namespace sg

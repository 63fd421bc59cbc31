#pragma once
// Spins an object about its own axes by a fixed amount every frame. The amounts are per frame,
// not per second, so the speed follows the frame rate (scenes are tuned to that).
#include "platform/core/Behaviour.h"

namespace sg {

class Rotate : public Behaviour {
public:
    float x = 0;  // degrees per frame about the object's own x axis
    float y = 0;
    float z = 0;

    void Update() override;

    static void Describe(Registry& r);
};

}  // namespace sg

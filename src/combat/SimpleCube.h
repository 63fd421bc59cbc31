#pragma once
// A test mover: slides its object along its own axes by the movement axes, read through the
// input-remapping service when one is present.
#include "platform/core/Behaviour.h"

namespace sg {

class SimpleCube : public Behaviour {
public:
    float moveSpeed = 5;  // units per second at full deflection
    float jumpLimit = 5;  // kept for scenes; nothing reads it

    void Update() override;

    static void Describe(Registry& r);
};

}  // namespace sg

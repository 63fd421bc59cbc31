#pragma once
// Spins its object about its own axes at a fixed rate.
#include "platform/core/Behaviour.h"

namespace sg {

class RotateObject : public Behaviour {
public:
    float rotateX = 0;  // degrees per second
    float rotateY = 5;
    float rotateZ = 0;

    void Update() override;

    static void Describe(Registry& r);
};

}  // namespace sg

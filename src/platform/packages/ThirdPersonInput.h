#pragma once
// The player package's input: each frame reads the walking axes relative to the main camera
// (its forward and right flattened onto the ground; world axes without a camera) and the jump
// button, and drives the ThirdPersonController on its object. Switched off, the player stops.
#include <string>

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace sg {

class Registry;

class ThirdPersonInput : public Behaviour {
public:
    bool lockInput = false;  // read nothing (the player stands)
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    std::string jumpButton = "Jump";
    std::string runButton = "Run";  // held: run instead of walk

    // The world direction that the current axes ask for (length up to 1).
    Vector3 MoveDirection() const;

    void Update() override;
    void OnDisable() override;

    static void Describe(Registry& r);
};

}  // namespace sg

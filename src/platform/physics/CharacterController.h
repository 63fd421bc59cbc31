#pragma once
// An upright capsule moved by script: Move slides it along what it meets, climbs steps up to
// stepOffset, refuses slopes steeper than slopeLimit and reports every surface it touched.
#include <vector>

#include "platform/physics/Collider.h"

namespace sg {

enum CollisionFlags { CollisionNone = 0, CollidedSides = 1, CollidedAbove = 2, CollidedBelow = 4 };

class CharacterController final : public Collider {
public:
    float radius = 0.5f;      // local units
    float height = 2;         // end to end, caps included
    float slopeLimit = 45;    // degrees: steeper ground is a wall
    float stepOffset = 0.3f;  // units: obstacles this high or lower are stepped onto
    float skinWidth = 0.08f;  // kept for scenes; the controller stays a fixed 1 mm off surfaces

    // Moves by `motion` (world units) at once; returns the CollisionFlags of the move.
    int Move(const Vector3& motion);
    // Moves at `speed` (units per second, height ignored) for this frame with gravity added;
    // returns whether the controller is grounded afterwards.
    bool SimpleMove(const Vector3& speed);

    bool isGrounded() const { return (flags_ & CollidedBelow) != 0; }
    // Actual displacement of the last move divided by the frame's time step.
    Vector3 velocity() const { return velocity_; }
    int collisionFlags() const { return flags_; }

    std::string BuildShape(const Vector3& lossyScale, ColliderShape& out) const override;
    bool upright() const override { return true; }

private:
    int flags_ = CollisionNone;
    Vector3 velocity_;
    float fallSpeed_ = 0;
    bool inactiveWarned_ = false;
};

}  // namespace sg

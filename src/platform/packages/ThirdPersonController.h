#pragma once
// The player package's controller: walks and jumps the player through the CharacterController
// on its object, and keeps its health. Movement requested during a frame (by the input
// behaviour or by other code) is applied once, in LateUpdate, so the order in which behaviours
// update does not matter. Switched off, the player stands still.
#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace sg {

class CharacterController;
class Registry;

class ThirdPersonController : public Behaviour {
public:
    float walkSpeed = 2;      // metres per second
    float runSpeed = 4;       // metres per second
    float jumpHeight = 1.2f;  // metres
    float gravity = -9.81f;   // metres per second squared, along Y
    float maxHealth = 100;
    bool lockMovement = false;  // no walking or jumping (gravity still acts)
    float turnSpeed = 720;  // degrees per second toward the walking direction; 0 keeps the facing

    float currentHealth = 100;
    bool isDead() const { return dead_; }
    bool isGrounded() const;
    // Vertical speed in metres per second (positive upwards).
    float verticalVelocity() const { return verticalVelocity_; }

    // Walks along `worldDirection` (flattened; length clamped to 1) for this frame.
    void Move(const Vector3& worldDirection, bool run = false);
    void Jump();
    void TakeDamage(float amount);
    void Kill();

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

    static void Describe(Registry& r);

private:
    CharacterController* Controller();

    Vector3 requestedVelocity_;
    bool jumpRequested_ = false;
    bool dead_ = false;
    bool warned_ = false;
    float verticalVelocity_ = 0;
};

}  // namespace sg

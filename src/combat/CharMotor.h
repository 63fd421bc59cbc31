#pragma once
// The combat player's character motor: turns a wanted direction and the jump input into motion
// of the CharacterController on the same object, with acceleration, gravity, a jump whose
// height grows while the button is held, slope-dependent speed, sliding down slopes steeper than
// the controller's slope limit, and riding moving platforms. Runs on the physics step when
// useFixedUpdate is set (the default), otherwise once per frame.
//
// Messages it sends to its own object: "OnJump", "OnLand", "OnFall", "OnExternalVelocity".
#include "combat/AnimationCurve.h"
#include "platform/core/Behaviour.h"
#include "platform/math/Matrix4x4.h"
#include "platform/physics/CharacterController.h"

namespace sg {

enum class MovementTransferOnJump {
    None = 0,
    InitTransfer = 1,
    PermaTransfer = 2,
    PermaLocked = 3
};

struct CharacterMotorMovement {
    float maxForwardSpeed = 6;
    float maxSidewaysSpeed = 6;
    float maxBackwardsSpeed = 6;
    // Speed factor by the slope angle of the current movement (degrees; up is positive).
    AnimationCurve slopeSpeedMultiplier{{Keyframe(-90, 1), Keyframe(0, 1), Keyframe(90, 0)}};
    float maxGroundAcceleration = 30;
    float maxAirAcceleration = 20;
    float gravity = 20;
    float maxFallSpeed = 20;
    int collisionFlags = 0;  // CollisionFlags of the last move
    Vector3 velocity;        // state: the motor's velocity
    Vector3 frameVelocity;   // state: platform velocity carried since leaving it
    Vector3 hitPoint;
    Vector3 lastHitPoint{Mathf::Infinity, 0, 0};
};

struct CharacterMotorJumping {
    bool enabled = true;
    float baseHeight = 1;          // units reached with a tap
    float extraHeight = 4.1f;      // further units while the button is held
    float perpAmount = 0;          // how much the jump leans along the ground normal
    float steepPerpAmount = 0.5f;  // the same on ground too steep to walk
    bool jumping = false;
    bool holdingJumpButton = false;
    float lastStartTime = 0;
    float lastButtonDownTime = -100;
    Vector3 jumpDir = Vector3::up;
};

struct CharacterMotorMovingPlatform {
    bool enabled = true;
    MovementTransferOnJump movementTransfer = MovementTransferOnJump::None;
    Ref<Transform> hitPlatform;     // what the last move stood on
    Ref<Transform> activePlatform;  // the platform being ridden
    Vector3 activeLocalPoint;
    Vector3 activeGlobalPoint;
    Quaternion activeLocalRotation;
    Quaternion activeGlobalRotation;
    Matrix4x4 lastMatrix;
    Vector3 platformVelocity;
    bool newPlatform = false;
};

struct CharacterMotorSliding {
    bool enabled = true;
    float slidingSpeed = 15;
    float sidewaysControl = 1;
    float speedControl = 0.4f;
};

class CharMotor : public Behaviour {
public:
    static constexpr float kJumpBufferTime = 0.2f;  // s: a press this early still jumps on landing

    bool canControl = true;
    bool useFixedUpdate = true;
    bool freezeGravity = false;
    float limitVelocityY = 5;  // highest rising speed kept in the air
    Vector3 inputMoveDirection;
    bool inputJump = false;
    CharacterMotorMovement movement;
    CharacterMotorJumping jumping;
    CharacterMotorMovingPlatform movingPlatform;
    CharacterMotorSliding sliding;
    bool grounded = true;
    Vector3 groundNormal;
    Vector3 lastGroundNormal;
    Ref<Transform> tr;
    Ref<CharacterController> controller;

    void SetControllable(bool controllable) { canControl = controllable; }
    void SetVelocity(const Vector3& velocity);
    bool IsJumping() const;
    bool IsSliding() const;
    bool IsTouchingCeiling() const { return (movement.collisionFlags & CollidedAbove) != 0; }
    bool IsGrounded() const { return grounded; }
    Vector3 GetDirection() const { return inputMoveDirection; }
    // The largest speed allowed along `desiredMovementDirection` (in the character's own frame):
    // an ellipse through the forward, sideways and backward maximum speeds.
    float MaxSpeedInDirection(const Vector3& desiredMovementDirection) const;
    bool TooSteep() const;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnControllerColliderHit(ControllerColliderHit& hit) override;

    static void Describe(Registry& r);

private:
    void UpdateFunction();
    Vector3 ApplyInputVelocityChange(Vector3 velocity, float dt);
    Vector3 ApplyGravityAndJumping(Vector3 velocity, float dt);
    Vector3 DesiredHorizontalVelocity() const;
    Vector3 AdjustGroundVelocityToNormal(const Vector3& hVelocity, const Vector3& normal) const;
    bool MoveWithPlatform() const;
    bool IsGroundedTest() const { return groundNormal.y > 0.01f; }
    float JumpVerticalSpeed(float height) const;
    Routine SubtractNewPlatformVelocity();
    bool Ready();

    bool warned_ = false;
};

}  // namespace sg

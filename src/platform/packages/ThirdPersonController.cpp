/*
 * Turns the requests gathered during a frame into one CharacterController move. Move and Jump only
 * store what is wanted; LateUpdate takes and clears it, adds gravity to a vertical speed that
 * lasts between frames, moves, then corrects that speed from the collision flags. TakeDamage ends
 * in Kill, which blocks later movement and informs the game controller if one is found.
 */
#include "platform/packages/ThirdPersonController.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/packages/ThirdPersonGameController.h"
#include "platform/physics/CharacterController.h"

namespace sg {

namespace {
// Downward speed kept while grounded, so that each move touches the ground and the controller
// keeps reporting it as grounded.
constexpr float kGroundStick = -2.0f;
}  // namespace

// Looks the component up on each call, so one added later is picked up; the warning is given once
// per instance.
CharacterController* ThirdPersonController::Controller() {
    auto* cc = GetComponent<CharacterController>();
    if (!cc && !warned_) {
        warned_ = true;
        Debug::LogWarning("ThirdPersonController on '" + gameObject().Path() +
                          "' has no CharacterController on its object; the player does not move");
    }
    return cc;
}

bool ThirdPersonController::isGrounded() const {
    auto* cc = GetComponent<CharacterController>();
    return cc && cc->isGrounded();
}

// The last call before LateUpdate wins, as requests are replaced and not summed. Walking at 2 m/s
// along (3, 5, 4) flattens to (3, 0, 4), is clamped to (0.6, 0, 0.8) and gives (1.2, 0, 1.6).
void ThirdPersonController::Move(const Vector3& worldDirection, bool run) {
    Vector3 flat(worldDirection.x, 0, worldDirection.z);
    requestedVelocity_ = Vector3::ClampMagnitude(flat, 1) * (run ? runSpeed : walkSpeed);
}

void ThirdPersonController::Jump() { jumpRequested_ = true; }

void ThirdPersonController::TakeDamage(float amount) {
    if (dead_ || amount <= 0) return;
    currentHealth -= amount;
    if (currentHealth <= 0) Kill();
}

void ThirdPersonController::Kill() {
    if (dead_) return;
    // Set before the game controller is told, so a nested Kill or TakeDamage returns at once and
    // the death is reported once.
    dead_ = true;
    currentHealth = 0;
    requestedVelocity_ = Vector3::zero;
    jumpRequested_ = false;
    if (ThirdPersonGameController* gc = ThirdPersonGameController::Find())
        gc->OnCharacterDead(gameObject());
}

void ThirdPersonController::Awake() {
    currentHealth = maxHealth;
    Controller();
}

void ThirdPersonController::OnDisable() {
    requestedVelocity_ = Vector3::zero;
    jumpRequested_ = false;
}

void ThirdPersonController::LateUpdate() {
    Vector3 velocity = requestedVelocity_;
    bool jump = jumpRequested_;
    // Cleared before the early return below, so a request made in a frame without a controller or
    // with zero delta time is dropped, not saved up.
    requestedVelocity_ = Vector3::zero;
    jumpRequested_ = false;

    CharacterController* cc = Controller();
    float dt = Time::deltaTime();
    if (!cc || dt <= 0) return;
    if (dead_ || lockMovement) {
        velocity = Vector3::zero;
        jump = false;
    }

    bool grounded = cc->isGrounded();
    if (grounded && verticalVelocity_ < 0) verticalVelocity_ = kGroundStick;
    // Take-off speed from v^2 = 2gh: with gravity -9.81 and height 1.2 it is sqrt(23.544), about
    // 4.85 m/s. This must follow the grounded reset, which would otherwise see the old falling
    // speed.
    if (jump && grounded) verticalVelocity_ = std::sqrt(2.0f * std::fabs(gravity) * jumpHeight);
    verticalVelocity_ += gravity * dt;

    Vector3 motion = velocity * dt;
    motion.y = verticalVelocity_ * dt;
    int flags = cc->Move(motion);
    if ((flags & CollidedBelow) && verticalVelocity_ < 0) verticalVelocity_ = kGroundStick;
    // Without this the player would hang under a ceiling until gravity had used up the upward
    // speed.
    if ((flags & CollidedAbove) && verticalVelocity_ > 0) verticalVelocity_ = 0;

    // Standing still gives no direction to look along, so the facing is kept.
    if (turnSpeed > 0 && velocity.sqrMagnitude() > 1e-6f) {
        Quaternion facing = Quaternion::LookRotation(velocity.normalized());
        transform().SetRotation(
            Quaternion::RotateTowards(transform().rotation(), facing, turnSpeed * dt));
    }
}

void ThirdPersonController::Describe(Registry& r) {
    r.Component<ThirdPersonController>("ThirdPersonController")
        .Base<Behaviour>()
        .Doc(
            "Walks and jumps the player through the CharacterController on its object; keeps its "
            "health.")
        .Field("walkSpeed", &ThirdPersonController::walkSpeed, "walking speed, m/s (2)")
        .Field("runSpeed", &ThirdPersonController::runSpeed, "running speed, m/s (4)")
        .Field("jumpHeight", &ThirdPersonController::jumpHeight, "height of a jump, m (1.2)")
        .Field("gravity", &ThirdPersonController::gravity, "vertical acceleration, m/s^2 (-9.81)")
        .Field("maxHealth", &ThirdPersonController::maxHealth, "health at start (100)")
        .Field("lockMovement", &ThirdPersonController::lockMovement,
               "no walking or jumping (false)")
        .Field("turnSpeed", &ThirdPersonController::turnSpeed,
               "turn toward the walking direction, degrees/s (720); 0 keeps the facing")
        .Op("Jump", &ThirdPersonController::Jump)
        .Op("Kill", &ThirdPersonController::Kill)
        .Op("TakeDamage", &ThirdPersonController::TakeDamage);
}

}  // namespace sg

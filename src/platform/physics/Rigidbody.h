#pragma once
// A body that the physics step moves: gravity, velocity and drag, then it is stopped by and pushed
// out of the colliders around it. Kinematic bodies move only where MovePosition / MoveRotation or
// a script puts them, but still count as moving for contacts.
#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace sg {

enum RigidbodyConstraints {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126
};

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody final : public Behaviour {
public:
    float mass = 1;             // kg; forces and impulses are divided by it
    float drag = 0;             // per second, slows the velocity
    float angularDrag = 0.05f;  // per second, slows the spin
    bool useGravity = true;
    bool isKinematic = false;  // moved only by MovePosition / MoveRotation and scripts
    int constraints = 0;       // RigidbodyConstraints bits: world axes that do not move or turn
    Vector3 velocity;          // units per second
    Vector3 angularVelocity;   // radians per second about the world axes

    // Moves the body at the next physics step (kinematic bodies report the move as velocity).
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);
    // Applied at the next physics step.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    Vector3 position() const;
    Quaternion rotation() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    Vector3 pendingAcceleration_;  // Force / Acceleration, integrated over the next step
    Vector3 pendingVelocity_;      // Impulse / VelocityChange, added at the next step
    Vector3 pendingAngularAcceleration_;
    Vector3 pendingAngularVelocity_;
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    Vector3 movePosition_;
    Quaternion moveRotation_;
    Vector3 contactVelocity_;  // velocity before this step's stops, for collision reports
    bool massWarned_ = false;
};

}  // namespace sg

/*
 * Collects what scripts ask of a body between physics steps. Moves, forces and torques go into
 * pending members and leave the transform and velocity untouched until PhysicsWorld, a friend of
 * the class, takes them up. Enabling registers the body with that service, and disabling
 * unregisters it if the service can still be found.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace sg {

void Rigidbody::OnEnable() { gameObject().world().Service<PhysicsWorld>().Register(*this); }

void Rigidbody::OnDisable() {
    if (auto* physics = gameObject().world().FindService<PhysicsWorld>())
        physics->Unregister(*this);
}

void Rigidbody::MovePosition(const Vector3& p) {
    // A second call before the step replaces the first target, whereas forces and torques add up.
    movePosition_ = p;
    hasMovePosition_ = true;
}

void Rigidbody::MoveRotation(const Quaternion& r) {
    moveRotation_ = r.normalized();
    hasMoveRotation_ = true;
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    // Zero, negative and NaN masses count as 1, which keeps the divisions below finite. With mass
    // 2, a Force of 10 adds 5 to the acceleration and an Impulse of 10 adds 5 to the velocity.
    float m = mass > 0 ? mass : 1.0f;
    switch (mode) {
        case ForceMode::Force:
            pendingAcceleration_ += force / m;
            break;
        case ForceMode::Acceleration:
            pendingAcceleration_ += force;
            break;
        case ForceMode::Impulse:
            pendingVelocity_ += force / m;
            break;
        case ForceMode::VelocityChange:
            pendingVelocity_ += force;
            break;
    }
}

// Turning is simplified to a unit inertia scaled by mass: enough for scripted spins.
void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    float m = mass > 0 ? mass : 1.0f;
    switch (mode) {
        case ForceMode::Force:
            pendingAngularAcceleration_ += torque / m;
            break;
        case ForceMode::Acceleration:
            pendingAngularAcceleration_ += torque;
            break;
        case ForceMode::Impulse:
            pendingAngularVelocity_ += torque / m;
            break;
        case ForceMode::VelocityChange:
            pendingAngularVelocity_ += torque;
            break;
    }
}

Vector3 Rigidbody::position() const { return transform().position(); }
Quaternion Rigidbody::rotation() const { return transform().rotation(); }

}  // namespace sg

#pragma once
// A navigation agent without a navigation mesh: walks its object straight toward the destination
// on the ground plane (XZ; its height stays) at `speed`, turning toward where it walks. It steps
// in LateUpdate, after every Update of the frame has set its destination or stop flag.
#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace sg {

class Registry;

class NavAgent : public Behaviour {
public:
    float speed = 3.5f;          // metres per second
    float stoppingDistance = 0;  // metres short of the destination where it stops
    float angularSpeed = 120;    // degrees per second
    bool isStopped = false;      // holds the agent where it stands; the path is kept

    void SetDestination(const Vector3& target);
    Vector3 destination() const { return destination_; }
    // Ground-plane distance to the destination; 0 without a path.
    float remainingDistance() const;
    bool hasPath() const { return hasPath_; }
    void ResetPath() { hasPath_ = false; }
    // Velocity of the last frame's step, metres per second.
    Vector3 velocity() const { return velocity_; }

    void LateUpdate() override;

    static void Describe(Registry& r);

private:
    Vector3 destination_;
    Vector3 velocity_;
    bool hasPath_ = false;
};

}  // namespace sg

/*
 * Moves an object in a straight line over the ground plane toward a stored destination.
 * SetDestination merely records the goal; LateUpdate does the walking and turning, after the
 * Update calls that may have set a new goal. Height is left out of distance and direction, so y is
 * unchanged.
 */
#include "platform/packages/NavAgent.h"

#include <algorithm>

#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace sg {

namespace {
Vector3 Flat(const Vector3& v) { return Vector3(v.x, 0, v.z); }
}  // namespace

void NavAgent::SetDestination(const Vector3& target) {
    destination_ = target;
    hasPath_ = true;
}

float NavAgent::remainingDistance() const {
    // 0 also means no path, so it does not by itself prove arrival. stoppingDistance is not
    // subtracted.
    if (!hasPath_) return 0;
    return Flat(destination_ - transform().position()).magnitude();
}

void NavAgent::LateUpdate() {
    // Reset first, so each early return reports a standing agent.
    velocity_ = Vector3::zero;
    float dt = Time::deltaTime();
    if (!hasPath_ || isStopped || dt <= 0) return;
    Vector3 position = transform().position();
    Vector3 toGoal = Flat(destination_ - position);
    float distance = toGoal.magnitude();
    float travel = distance - stoppingDistance;
    // With a stoppingDistance of 0 or more, passing this test means distance is above 0 and can be
    // divided by.
    if (travel <= 0) return;
    Vector3 direction = toGoal / distance;
    // At distance 5, stopping 1.2, speed 3.5 and dt 0.1, travel is 3.8 and the step 0.35. The last
    // step shrinks to what is left, and the velocity with it.
    float step = std::min(travel, speed * dt);
    transform().SetPosition(position + direction * step);
    velocity_ = direction * (step / dt);
    if (angularSpeed > 0) {
        Quaternion facing = Quaternion::LookRotation(direction);
        transform().SetRotation(
            Quaternion::RotateTowards(transform().rotation(), facing, angularSpeed * dt));
    }
}

void NavAgent::Describe(Registry& r) {
    r.Component<NavAgent>("NavAgent")
        .Base<Behaviour>()
        .Doc(
            "Walks its object straight toward a destination on the ground plane (no navigation "
            "mesh).")
        .Field("speed", &NavAgent::speed, "metres per second (3.5)")
        .Field("stoppingDistance", &NavAgent::stoppingDistance,
               "stops this far short of the destination, m (0)")
        .Field("angularSpeed", &NavAgent::angularSpeed, "turning speed, degrees/s (120)")
        .Field("isStopped", &NavAgent::isStopped, "hold the agent in place (false)")
        .Op("ResetPath", &NavAgent::ResetPath);
}

}  // namespace sg

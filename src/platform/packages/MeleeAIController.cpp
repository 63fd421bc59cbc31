/*
 * Runs a small state machine each frame that decides where the NavAgent on the same object should
 * go. Update checks the agent and the movement switches, looks for a target, may switch to Chase,
 * then lets Patrol or ChaseTarget set the agent's speed, stopping distance and destination. The
 * walking itself happens in the agent's LateUpdate. Speed and stopping distance are rewritten on
 * each patrol or chase update, so values set on the agent from elsewhere do not last.
 */
#include "platform/packages/MeleeAIController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/packages/NavAgent.h"

namespace sg {

namespace {
// How close to a waypoint counts as reached, metres.
constexpr float kWaypointReach = 0.1f;

// Height is ignored: from (0, 0, 0) to (3, 5, 4) the distance is 5.
float FlatDistance(const Vector3& a, const Vector3& b) {
    return Vector3(a.x - b.x, 0, a.z - b.z).magnitude();
}
}  // namespace

NavAgent* MeleeAIController::agent() const { return GetComponent<NavAgent>(); }

void MeleeAIController::Stop() {
    if (NavAgent* a = agent()) a->isStopped = true;
}

void MeleeAIController::Resume() {
    if (NavAgent* a = agent()) a->isStopped = false;
}

void MeleeAIController::Chase(Transform& t) {
    target = &t;
    state = MeleeAIState::Chase;
}

void MeleeAIController::Awake() {
    if (!agent()) {
        Debug::LogWarning("MeleeAIController on '" + gameObject().Path() +
                          "' has no NavAgent on its object; it stays idle");
    }
}

Transform* MeleeAIController::Target() {
    // An empty reference falls back to the tag lookup, which runs again on each call, so a player
    // that appears later is found.
    if (Transform* t = target.Get()) return t;
    GameObject* player = GameObject::FindWithTag("Player");
    return player ? &player->transform() : nullptr;
}

void MeleeAIController::Update() {
    // Cleared first so that each early return below reports out of range; ChaseTarget sets it
    // again.
    inAttackRange_ = false;
    NavAgent* a = agent();
    if (!a) {
        state = MeleeAIState::Idle;
        return;
    }
    if (!canMove) {
        a->ResetPath();
        return;
    }
    // Unlike canMove, this leaves the path in place, so after Resume the agent can carry on.
    if (a->isStopped) return;

    Transform* t = Target();
    // Distance matters for starting a chase, not for ending it: a chase ends when no target is
    // left.
    if (state != MeleeAIState::Chase && t &&
        FlatDistance(t->position(), transform().position()) <= detectionRange)
        state = MeleeAIState::Chase;

    switch (state) {
        case MeleeAIState::Idle:
            a->ResetPath();
            break;
        case MeleeAIState::Patrol:
            Patrol(*a);
            break;
        case MeleeAIState::Chase:
            ChaseTarget(*a, t);
            break;
    }
}

void MeleeAIController::Patrol(NavAgent& a) {
    a.speed = patrolSpeed;
    a.stoppingDistance = 0;
    int count = static_cast<int>(waypoints.size());
    // Unset waypoints are passed over; none set leaves nothing to patrol.
    for (int tried = 0; tried < count; ++tried) {
        // Wraps the index, also when the list has become shorter since the last frame.
        if (waypoint_ >= count) waypoint_ = 0;
        Transform* w = waypoints[static_cast<size_t>(waypoint_)].Get();
        if (!w) {
            ++waypoint_;
            continue;
        }
        if (FlatDistance(w->position(), transform().position()) <= kWaypointReach) {
            // A reached waypoint moves on within the same frame: with three points, index 2 goes
            // to 0. When all set points are within reach the loop runs out and the path is reset.
            waypoint_ = (waypoint_ + 1) % count;
            continue;
        }
        a.SetDestination(w->position());
        return;
    }
    a.ResetPath();
}

void MeleeAIController::ChaseTarget(NavAgent& a, Transform* t) {
    if (!t) {
        // With no one to chase, goes back to patrolling if the waypoint list has entries.
        state = waypoints.empty() ? MeleeAIState::Idle : MeleeAIState::Patrol;
        a.ResetPath();
        return;
    }
    a.speed = chaseSpeed;
    a.stoppingDistance = attackDistance;
    if (FlatDistance(t->position(), transform().position()) <= attackDistance) {
        inAttackRange_ = true;
        a.ResetPath();
        // The agent turns just while it walks, and within stoppingDistance it does not, so the
        // enemy turns itself here.
        Face(a, t->position());
        return;
    }
    a.SetDestination(t->position());
}

void MeleeAIController::Face(const NavAgent& a, const Vector3& point) {
    Vector3 to(point.x - transform().position().x, 0, point.z - transform().position().z);
    // A target almost straight above or below gives no usable direction to look in.
    if (to.sqrMagnitude() < 1e-8f || a.angularSpeed <= 0) return;
    Quaternion facing = Quaternion::LookRotation(to.normalized());
    // At 120 degrees per second and a 0.02 s frame, the turn is at most 2.4 degrees.
    transform().SetRotation(Quaternion::RotateTowards(transform().rotation(), facing,
                                                      a.angularSpeed * Time::deltaTime()));
}

void MeleeAIController::Describe(Registry& r) {
    // The numbers in brackets repeat the header's defaults and need to change with them.
    r.Component<MeleeAIController>("MeleeAIController")
        .Base<Behaviour>()
        .Doc(
            "Melee enemy: idles, patrols waypoints, chases its target through the NavAgent on its "
            "object.")
        .Field("waypoints", &MeleeAIController::waypoints, "patrol points, visited in turn")
        .Field("patrolSpeed", &MeleeAIController::patrolSpeed, "m/s (1.5)")
        .Field("chaseSpeed", &MeleeAIController::chaseSpeed, "m/s (3.5)")
        .Field("detectionRange", &MeleeAIController::detectionRange,
               "starts chasing within this distance, m (8)")
        .Field("attackDistance", &MeleeAIController::attackDistance,
               "a chase stops this close, m (1.2)")
        .Field("target", &MeleeAIController::target,
               "who to chase; unset: the object tagged \"Player\"")
        .Field("state", &MeleeAIController::state, "Idle, Patrol or Chase (Idle)")
        .Field("canMove", &MeleeAIController::canMove, "false: stands still (true)")
        .Op("Stop", &MeleeAIController::Stop)
        .Op("Resume", &MeleeAIController::Resume);
}

}  // namespace sg

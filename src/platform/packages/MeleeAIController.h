#pragma once
// The player package's melee enemy: idles, patrols its waypoints in turn, or chases its target
// (the object tagged "Player" when none is set) up to attack distance, through the NavAgent on
// its object. An idle or patrolling enemy starts chasing when the target comes within
// `detectionRange`. While the agent is stopped (or `canMove` is off) the enemy stands and its
// state is left as it is.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace sg {

class NavAgent;
class Registry;
class Transform;

enum class MeleeAIState { Idle, Patrol, Chase };

class MeleeAIController : public Behaviour {
public:
    std::vector<Ref<Transform>> waypoints;
    float patrolSpeed = 1.5f;     // metres per second
    float chaseSpeed = 3.5f;      // metres per second
    float detectionRange = 8;     // metres
    float attackDistance = 1.2f;  // metres; a chase stops this close
    Ref<Transform> target;        // unset: the object tagged "Player"
    MeleeAIState state = MeleeAIState::Idle;
    bool canMove = true;

    void Stop();    // stops the agent
    void Resume();  // releases the agent
    void Chase(Transform& target);

    NavAgent* agent() const;
    int currentWaypoint() const { return waypoint_; }
    // Within attack distance of the target while chasing.
    bool inAttackRange() const { return inAttackRange_; }

    void Awake() override;
    void Update() override;

    static void Describe(Registry& r);

private:
    Transform* Target();
    void Patrol(NavAgent& agent);
    void ChaseTarget(NavAgent& agent, Transform* t);
    // Turns toward `point` at the agent's turning speed (an attacker faces its target).
    void Face(const NavAgent& agent, const Vector3& point);

    int waypoint_ = 0;
    bool inAttackRange_ = false;
};

}  // namespace sg

#pragma once
// The enemy brain: finds the nearest "Player" in range, walks to it through its character
// controller, stops at the approach distance and attacks (spawning an attack object after the
// wind-up), and goes idle when the player is lost. Stands still while its Status is dead, frozen
// or attacking, at time scale 0 and while a story event freezes everyone; a flinch knocks it back
// and cancels the attack it is winding up.
#include "combat/AttackSetting.h"
#include "platform/core/Behaviour.h"

namespace sg {

class Animator;
class Status;

enum class AIState { Moving = 0, Pausing = 1, Idle = 2 };

class AiEnemy : public Behaviour {
public:
    static constexpr float kMaxHeightDifference =
        4;  // units: higher or lower players are not noticed
    static constexpr float kKnockBackSpeed = 4.3f;  // units/s while flinching

    AttackSetting attack;
    float approachDistance = 2;
    float detectRange = 15;
    float lostSight = 40;
    float speed = 4;
    Ref<Transform> followTarget;
    bool cancelAttack = false;
    bool attacking = false;
    AIState followState = AIState::Moving;
    float distance = 0;
    int c = 0;

    void FindTarget();

    void Awake() override;
    void Update() override;

    static void Describe(Registry& r);

private:
    Routine EnemyAttack();
    Status* OwnStatus() const;
    Animator* Anim() const;
    void SetMoving(bool moving) const;
    void FaceTarget();
    void Push(const Vector3& velocity) const;
    void Become(AIState state);
};

const char* AIStateName(AIState state);

}  // namespace sg

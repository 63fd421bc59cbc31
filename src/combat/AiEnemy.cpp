/*
 * Drives an enemy that looks for a collider tagged "Player", walks up to it and attacks for as
 * long as it stays close. Update deals with a flinch first, then with the conditions that hold the
 * enemy still, and only then finds a target and acts on followState. EnemyAttack is a coroutine
 * started from the Moving state that can start itself again; its attacking flag keeps Update out
 * of the states meanwhile, and cancelAttack carries a flinch from Update into the wind-up. Health,
 * flinch, freeze and death come from a Status on the same object, and a missing one is tolerated.
 */
#include "combat/AiEnemy.h"

#include <cmath>

#include "combat/BulletStatus.h"
#include "combat/Status.h"
#include "events/EventActivator.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace sg {

const char* AIStateName(AIState state) {
    switch (state) {
        case AIState::Moving:
            return "Moving";
        case AIState::Pausing:
            return "Pausing";
        case AIState::Idle:
            return "Idle";
    }
    // An enum variable can hold a value outside the three cases; this gives it a name instead of
    // running off the end of the function.
    return "Moving";
}

Status* AiEnemy::OwnStatus() const { return GetComponent<Status>(); }

// The animator is reached through the Status, so an enemy without one still walks and attacks,
// only without animation.
Animator* AiEnemy::Anim() const {
    Status* s = OwnStatus();
    return s ? s->Anim() : nullptr;
}

void AiEnemy::SetMoving(bool moving) const {
    if (Animator* a = Anim()) a->SetBool("Moving", moving);
}

// Turns units per second into this frame's step: a speed of 3 over 0.02 s moves 0.06 units.
// Without a CharacterController the enemy stays where it is.
void AiEnemy::Push(const Vector3& velocity) const {
    if (auto* k = GetComponent<CharacterController>()) k->Move(velocity * Time::deltaTime());
}

void AiEnemy::Become(AIState state) {
    // Update may ask for the same state frame after frame, as during a flinch; this keeps the
    // transcript to one line per change.
    if (followState == state) return;
    followState = state;
    if (Status* s = OwnStatus(); s && s->dead) return;  // its last frame: nothing to tell
    AddTranscriptLine("combat", gameObject().Path() + " is " + AIStateName(state));
}

void AiEnemy::FaceTarget() {
    Transform* t = followTarget.Get();
    if (!t) return;
    Vector3 p = t->position();
    Vector3 self = transform().position();
    // A target straight above or below leaves no horizontal direction to turn to, so the old
    // heading is kept. Looking at the enemy's own height keeps it from tilting.
    if (Vector3(p.x - self.x, 0, p.z - self.z).sqrMagnitude() > 0)
        transform().LookAt(Vector3(p.x, self.y, p.z));
}

void AiEnemy::Awake() {
    gameObject().tag = "Enemy";
    // EnemyAttack dereferences attack.attackPoint without a test, so this belongs here, ahead of
    // the first attack.
    EnsureAttackPoint(attack, gameObject());
}

namespace {
// Widened to long long so that values at the far ends of a 32-bit range cannot overflow. Health
// 100 of 100 gives 0 and is not hurt; 99 gives 1 and is.
bool Hurt(const Status* s) { return s && s->maxHealth - static_cast<long long>(s->health) >= 1; }
}  // namespace

void AiEnemy::FindTarget() {
    Status* s = OwnStatus();
    float radius = detectRange;
    // Being hurt widens the search past lostSight: detectRange 20 and lostSight 100 give 20 + 105
    // = 125 units.
    if (s && s->health < s->maxHealth) radius += lostSight + 5;
    Vector3 self = transform().position();
    Collider* nearest = nullptr;
    float best = Mathf::Infinity;
    for (Collider* hit : Physics::OverlapSphere(self, radius)) {
        if (!hit->CompareTag("Player")) continue;
        // Squared distances order the same way as real ones, so no root is needed. On a tie the
        // first collider found wins.
        float d = (hit->transform().position() - self).sqrMagnitude();
        if (d < best) {
            best = d;
            nearest = hit;
        }
    }
    // When nothing is found the old target stays, so a player who has left detectRange is still
    // followed until lostSight.
    if (nearest) followTarget = &nearest->transform();
}

void AiEnemy::Update() {
    Status* s = OwnStatus();
    if (s && s->flinch) {
        // EnemyAttack looks at this once, right after preAttackDelay; a flinch later in the attack
        // does not take back the spawned object. The next EnemyAttack clears it.
        cancelAttack = true;
        Push(-transform().forward() * kKnockBackSpeed);
        Become(AIState::Moving);
        return;
    }
    if ((s && (s->dead || s->freeze)) || Time::timeScale() == 0 || EventActivator::globalFreeze ||
        attacking) {
        SetMoving(false);
        return;
    }
    FindTarget();
    Transform* t = followTarget.Get();
    if (!t) return;
    Vector3 self = transform().position();
    Vector3 p = t->position();
    // Measured at the enemy's own height, so a difference in level does not count towards the
    // ranges.
    distance = Vector3::Distance(self, Vector3(p.x, self.y, p.z));

    switch (followState) {
        case AIState::Idle:
            // Damage wakes the enemy whatever the distance or height; otherwise both limits must
            // hold.
            if ((distance < detectRange && std::abs(p.y - self.y) <= kMaxHeightDifference) ||
                Hurt(s))
                Become(AIState::Moving);
            break;
        case AIState::Pausing:
            SetMoving(false);
            FaceTarget();
            // No attack starts from this state: attacks begin on the way out of Moving or from
            // EnemyAttack's own restart.
            if (distance > approachDistance) Become(AIState::Moving);
            break;
        case AIState::Moving:
            SetMoving(true);
            if (distance <= approachDistance) {
                // The state is set before the coroutine starts, so a change the coroutine makes is
                // not overwritten here.
                Become(AIState::Pausing);
                StartCoroutine(EnemyAttack());
            } else if (distance >= lostSight) {
                Become(AIState::Idle);
                SetMoving(false);
            } else {
                // The step uses the heading of an earlier frame; the turn below takes effect with
                // the next step.
                Push(transform().forward() * speed);
                FaceTarget();
            }
            break;
    }
}

Routine AiEnemy::EnemyAttack() {
    cancelAttack = false;
    Status* s = OwnStatus();
    if ((s && (s->flinch || s->freeze)) || attacking) co_return;
    // Both exits below must clear this, or Update would never reach its states again.
    attacking = true;
    if (Animator* a = Anim()) {
        a->SetBool("Moving", false);
        a->SetInteger("Combo", c);
        a->SetTrigger("Attack");
    }
    AddTranscriptLine("combat", gameObject().Path() + " attacks");
    co_await Seconds(attack.preAttackDelay);
    if (cancelAttack) {
        attacking = false;
        Become(AIState::Moving);
        co_return;
    }

    // An attack without an attack object still runs to its end, so the enemy never stays stuck
    // in it.
    if (attack.attackPrefab) {
        Transform& point = *attack.attackPoint;
        if (GameObject* copy =
                Instantiate(*attack.attackPrefab, point.position(), point.rotation())) {
            if (auto* bullet = copy->GetComponent<BulletStatus>()) {
                // Looked up again because the coroutine was suspended during the delay, and the
                // pointer fetched before it may no longer be valid.
                s = OwnStatus();
                bullet->Setting(s ? s->attack : 0, "Enemy");
            } else {
                DestroyImmediate(copy);
                Debug::LogWarning(LogPrefix() +
                                  ": the attack template has no BulletStatus; nothing is spawned");
            }
        }
    } else {
        Debug::LogWarning(LogPrefix() + ": attack.attackPrefab is empty; nothing is spawned");
    }
    co_await Seconds(attack.attackDelay);

    // Must come before the restart below, as a new EnemyAttack returns at its guard while the flag
    // is set.
    attacking = false;
    Transform* t = followTarget.Get();
    if (!t || EventActivator::globalFreeze) {
        Become(AIState::Idle);
        // The next test uses the full distance, height included, unlike Update: a player 3 units
        // ahead and 4 above is 5 away there but 3 in Update.
        SetMoving(false);
    } else if (Vector3::Distance(transform().position(), t->position()) <= approachDistance) {
        FaceTarget();
        // Repeats the attack by starting a fresh coroutine while this one ends, so flinch and
        // freeze are tested again before each round.
        StartCoroutine(EnemyAttack());
    } else {
        Become(AIState::Moving);
    }
}

void AiEnemy::Describe(Registry& r) {
    // These names repeat those in AIStateName; a new state has to be added in both places.
    r.Enum<AIState>(
        "AIState",
        {{"Moving", AIState::Moving}, {"Pausing", AIState::Pausing}, {"Idle", AIState::Idle}});
    r.Component<AiEnemy>("AiEnemy")
        .Base<Behaviour>()
        .Doc(
            "An enemy (tagged \"Enemy\" at creation). Each frame it looks for the nearest collider "
            "tagged \"Player\" within detectRange (plus lostSight + 5 once hurt). Idle: wakes when "
            "the player is nearer than detectRange and at most 4 units higher or lower, or once "
            "hurt. Moving: walks forward at speed toward the player; at approachDistance it pauses "
            "and attacks (animator \"Combo\", \"Attack\"; the attack object spawned after "
            "preAttackDelay with the Status's attack added, as the \"Enemy\" side), and at "
            "lostSight "
            "it goes idle. Pausing: faces the player, moves on when it steps away. A flinch pushes "
            "it back and cancels a wind-up. Still while its Status is dead or frozen, at time "
            "scale "
            "0 and while EventActivator.globalFreeze is set.")
        .Field("attack", &AiEnemy::attack,
               "AttackSetting: the attack object, its spawn point and the delays")
        .Field("approachDistance", &AiEnemy::approachDistance,
               "units: stops and attacks this close")
        .Field("detectRange", &AiEnemy::detectRange, "units: notices the player this close")
        .Field("lostSight", &AiEnemy::lostSight, "units: loses the player this far")
        .Field("speed", &AiEnemy::speed, "units/s walking")
        .Field("followTarget", &AiEnemy::followTarget, "state: the player followed")
        .Names(FieldRole::State)
        .Field("cancelAttack", &AiEnemy::cancelAttack, "state: a flinch cancelled the wind-up")
        .Names(FieldRole::State)
        .Field("attacking", &AiEnemy::attacking, "state: an attack is running")
        .Names(FieldRole::State)
        .Field("followState", &AiEnemy::followState, "AIState: Moving, Pausing or Idle")
        .Field("distance", &AiEnemy::distance, "state: the last horizontal distance to the target")
        .Names(FieldRole::State)
        .Field("c", &AiEnemy::c, "the animator's \"Combo\" value");
}

}  // namespace sg

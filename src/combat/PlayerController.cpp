/*
 * Turns player input into walking, jumping and combo attacks. Update first checks the states that
 * stop the player, then handles attack input, and last hands a direction and the jump button to
 * the motor. An attack runs as a coroutine over several frames and shares onAttack, nextFire and c
 * with Update, which reads them to decide whether another attack may start and which combo step it
 * has. The lunge works the same way: its coroutine only holds a flag, and Update does the pushing.
 */
#include "combat/PlayerController.h"

#include "combat/BulletStatus.h"
#include "combat/Status.h"
#include "events/EventActivator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/rendering/Camera.h"

namespace sg {

namespace {
// Drops the vertical part and rescales to length 1. A vector that is almost vertical has no usable
// heading and gives zero, which callers must expect.
Vector3 FlatUnit(Vector3 v) {
    v.y = 0;
    return v.magnitude() > 1e-5f ? v.normalized() : Vector3::zero;
}
}  // namespace

Status* PlayerController::OwnStatus() const { return GetComponent<Status>(); }

// The animator is reached through the Status, so an object without one has no animator here
// either; callers test for null.
Animator* PlayerController::Anim() const {
    Status* s = OwnStatus();
    return s ? s->Anim() : nullptr;
}

// Moves the CharacterController directly, beside the motor's own movement. The velocity is in
// units per second and is scaled by the frame time, so call it once per frame for as long as the
// push lasts.
void PlayerController::Push(const Vector3& velocity) const {
    if (auto* k = GetComponent<CharacterController>()) k->Move(velocity * Time::deltaTime());
}

void PlayerController::Awake() {
    motor = GetComponent<CharMotor>();
    gameObject().tag = "Player";
    // AttackSequence dereferences the attack point without a test, so it must be set before the
    // first attack.
    EnsureAttackPoint(attack, gameObject());
    if (!OwnStatus())
        Debug::LogWarning(LogPrefix() + ": no Status on the object; attacks add no attack value");
    if (combatMode)
        if (Animator* a = Anim()) a->SetBool("CombatMode", true);
}

void PlayerController::Update() {
    Status* s = OwnStatus();
    Animator* anim = Anim();
    CharMotor* m = motor.Get();
    // Set ahead of the early returns, so the animator follows the ground state even while the
    // player is frozen.
    if (anim && m) anim->SetBool("Midair", !m->grounded);

    if ((s && (s->dead || s->freeze)) || Time::timeScale() == 0 || EventActivator::globalFreeze) {
        // The motor runs by itself and would go on walking in the last direction it was given.
        if (m) m->inputMoveDirection = Vector3::zero;
        if (anim) anim->SetBool("Moving", false);
        return;
    }
    if (s && s->flinch) {
        // The push goes against the player's own facing, whatever side the hit came from.
        Push(-transform().forward() * kKnockBackSpeed);
        return;
    }
    if (meleefwd) Push(transform().forward() * kLungeSpeed);

    bool moving = false;
    // The raw axes decide whether to move, so releasing the keys stops the player at once while
    // the smoothed values are still falling to 0. An attack in progress also holds movement at 0.
    if ((Input::GetAxisRaw("Horizontal") != 0 || Input::GetAxisRaw("Vertical") != 0) && !onAttack) {
        moveHorizontal = Input::GetAxis("Horizontal");
        moveVertical = Input::GetAxis("Vertical");
        moving = true;
    } else {
        moveHorizontal = 0;
        moveVertical = 0;
    }
    if (anim) anim->SetBool("Moving", moving);

    if (Input::GetButton("Fire1") && !onAttack && Time::time() > nextFire && !cannotAttack) {
        // Locking on comes before the attack starts, so the lunge and the spawned object use the
        // new facing.
        if (autoLockTarget.enable) LockOnTarget();
        // With nextFire at 10.2 and a window of 0.5 s, an attack started by 10.7 continues the
        // combo and a later one begins again at step 0. The reset must precede the coroutine,
        // which passes c to the animator.
        if (Time::time() > nextFire + kComboWindow) c = 0;
        StartCoroutine(AttackSequence());
    }

    // The camera's forward on the ground and its right; without a main camera the world's axes.
    Camera* camera = Camera::main();
    Vector3 f = FlatUnit(camera ? camera->transform().forward() : Vector3::forward);
    // A quarter turn of f on the ground: (0, 0, 1) gives (1, 0, 0).
    Vector3 right(f.z, 0, -f.x);
    Vector3 d = (right * moveHorizontal + f * moveVertical);
    // Unit length keeps diagonal input from being stronger than straight input: (1, 0, 1) becomes
    // about (0.71, 0, 0.71).
    d = d.magnitude() > 1e-5f ? d.normalized() : Vector3::zero;
    // A zero direction has no heading to look along. Skipping it also keeps the facing set by the
    // lock-on while no movement is entered.
    if ((moveHorizontal != 0 || moveVertical != 0) && d.sqrMagnitude() > 0)
        transform().SetRotation(Quaternion::LookRotation(d));

    if (m && m->grounded && Input::GetButtonDown("Jump") && anim) anim->SetTrigger("Jump");
    if (m) {
        m->inputMoveDirection = d;
        // The motor gets the held state because a longer hold makes a higher jump, while the
        // animator trigger above fires only on the frame of the press.
        m->inputJump = Input::GetButton("Jump");
    }
}

Routine PlayerController::AttackSequence() {
    // With no attack object the routine ends without touching onAttack, nextFire or the combo
    // step.
    if (!attack.attackPrefab) {
        co_await Seconds(0.01);
        co_return;
    }
    onAttack = true;
    if (Animator* a = Anim()) {
        // The step is set before the trigger, so a transition started by "Attack" sees the right
        // combo value.
        a->SetInteger("Combo", c);
        a->SetTrigger("Attack");
    }
    AddTranscriptLine("combat", gameObject().Path() + " attacks (combo " + std::to_string(c) + ")");
    // Started as its own coroutine, so the lunge overlaps the delay before the spawn instead of
    // adding to it.
    if (whileAttack == WhileAtk::MeleeFwd) StartCoroutine(Lunge());
    co_await Seconds(attack.preAttackDelay);

    // Counted from the moment of the spawn, not from the button press, so preAttackDelay comes on
    // top.
    nextFire = Time::time() + attack.attackDelay;
    Transform& point = *attack.attackPoint;
    if (GameObject* copy = Instantiate(*attack.attackPrefab, point.position(), point.rotation())) {
        if (auto* bullet = copy->GetComponent<BulletStatus>()) {
            // The attack value is read at the spawn, so a change during the delay counts; without
            // a Status it is 0.
            Status* s = OwnStatus();
            bullet->Setting(s ? s->attack : 0, "Player");
        }
    }
    co_await Seconds(attack.attackDelay);

    // With maxCombo 3 the steps run 0, 1, 2; after step 2 the test fails, and the extra delay
    // passes before c returns to 0. onAttack stays set through that delay, which blocks both
    // walking and a new attack.
    if (c < attack.maxCombo - 1) {
        ++c;
    } else {
        co_await Seconds(attack.lastComboDelay);
        c = 0;
    }
    onAttack = false;
}

Routine PlayerController::Lunge() {
    meleefwd = true;
    co_await Seconds(kLungeTime);
    meleefwd = false;
}

void PlayerController::LockOnTarget() {
    // Cleared first, so a search that finds nothing leaves lockTarget empty, while target keeps
    // the previous object.
    autoLockTarget.lockTarget = nullptr;
    Vector3 self = transform().position();
    Vector3 centre = self + transform().forward() * autoLockTarget.lockOnRange;
    Collider* nearest = nullptr;
    float best = Mathf::Infinity;
    for (Collider* hit : Physics::OverlapSphere(centre, autoLockTarget.radius)) {
        if (!hit->CompareTag("Enemy")) continue;
        // Nearness is measured from the player, not from the sphere's centre. Squared distances
        // order the same way as distances (9 before 16 as 3 before 4) and need no root; on a tie
        // the first one found stays.
        float d = (hit->transform().position() - self).sqrMagnitude();
        if (d < best) {
            best = d;
            nearest = hit;
        }
    }
    if (!nearest) return;
    autoLockTarget.target = &nearest->gameObject();
    autoLockTarget.lockTarget = &nearest->transform();
    Vector3 t = nearest->transform().position();
    // Using the player's own height keeps the turn level, so a higher or lower enemy does not tilt
    // the player.
    transform().LookAt(Vector3(t.x, self.y, t.z));
    AddTranscriptLine("combat",
                      gameObject().Path() + " locks on to " + nearest->gameObject().Path());
}

void PlayerController::Describe(Registry& r) {
    r.Enum<WhileAtk>("WhileAtk",
                     {{"MeleeFwd", WhileAtk::MeleeFwd}, {"Immobile", WhileAtk::Immobile}});
    r.Record<LockOn>("LockOn")
        .Doc("Lock-on before each attack: the nearest \"Enemy\" in a sphere ahead of the player.")
        .Field("enable", &LockOn::enable, "lock on before each attack")
        .Field("radius", &LockOn::radius, "radius of the search sphere")
        .Field("lockOnRange", &LockOn::lockOnRange,
               "how far ahead of the player the sphere's centre lies")
        .Field("lockTarget", &LockOn::lockTarget,
               "state: the transform locked on to; cleared at each search")
        .Names(FieldRole::State)
        .Field("target", &LockOn::target, "state: the object last locked on to")
        .Names(FieldRole::State);
    r.Component<PlayerController>("PlayerController")
        .Base<Behaviour>()
        .Doc(
            "The combat player (tagged \"Player\" at creation). Walks relative to the main camera "
            "through the CharMotor on its object and faces where it walks; \"Fire1\" attacks in "
            "combos: lock on, animator \"Combo\" and \"Attack\", a 0.15 s lunge (MeleeFwd), the "
            "attack object spawned after preAttackDelay with the Status's attack added, the next "
            "attack after attackDelay; a press within 0.5 s after that continues the combo. Still "
            "while its Status is dead, frozen or flinching (pushed back), at time scale 0, and "
            "while "
            "EventActivator.globalFreeze is set. Animator bools \"Midair\", \"Moving\", "
            "\"CombatMode\", trigger \"Jump\".")
        .Field("motor", &PlayerController::motor, "the CharMotor on the object, taken at creation")
        .Names(FieldRole::State)
        .Field("moveHorizontal", &PlayerController::moveHorizontal,
               "state: smoothed \"Horizontal\" this frame")
        .Names(FieldRole::State)
        .Field("moveVertical", &PlayerController::moveVertical,
               "state: smoothed \"Vertical\" this frame")
        .Names(FieldRole::State)
        .Field("autoLockTarget", &PlayerController::autoLockTarget, "LockOn settings and result")
        .Field("attack", &PlayerController::attack,
               "AttackSetting: the attack object, its spawn point, the combo timing")
        .Field("whileAttack", &PlayerController::whileAttack,
               "MeleeFwd: lunge at each attack; Immobile: none")
        .Field("nextFire", &PlayerController::nextFire,
               "state: game time before which no attack starts")
        .Names(FieldRole::State)
        .Field("meleefwd", &PlayerController::meleefwd, "state: the lunge is running")
        .Names(FieldRole::State)
        .Field("cannotAttack", &PlayerController::cannotAttack, "forbids attacks")
        .Field("combatMode", &PlayerController::combatMode,
               "sets the animator bool \"CombatMode\" at creation")
        .Field("c", &PlayerController::c, "state: combo step, from 0")
        .Names(FieldRole::State)
        .Field("onAttack", &PlayerController::onAttack, "state: an attack is running")
        .Names(FieldRole::State);
}

}  // namespace sg

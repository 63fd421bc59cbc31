#pragma once
// The combat player: walks relative to the main camera through its CharMotor, faces where it
// walks, and attacks in combos (wind-up, spawn of the attack object, optional lunge), locking on
// to the nearest enemy in front first. Stands still while its Status is dead, frozen or
// flinching, at time scale 0, and while a story event freezes everyone.
#include "combat/AttackSetting.h"
#include "combat/CharMotor.h"
#include "platform/core/Behaviour.h"

namespace sg {

class Animator;
class Status;

enum class WhileAtk { MeleeFwd = 0, Immobile = 1 };

struct LockOn {
    bool enable = true;
    float radius = 5;       // of the search sphere
    float lockOnRange = 4;  // how far ahead of the player the sphere's centre lies
    Ref<Transform> lockTarget;
    Ref<GameObject> target;
};

class PlayerController : public Behaviour {
public:
    static constexpr float kComboWindow =
        0.5f;  // s after nextFire in which a press continues the combo
    static constexpr float kLungeTime = 0.15f;      // s
    static constexpr float kLungeSpeed = 5;         // units/s forward while lunging
    static constexpr float kKnockBackSpeed = 4.3f;  // units/s backward while flinching

    Ref<CharMotor> motor;
    float moveHorizontal = 0;
    float moveVertical = 0;
    LockOn autoLockTarget;
    AttackSetting attack;
    WhileAtk whileAttack = WhileAtk::MeleeFwd;
    float nextFire = 0;
    bool meleefwd = false;
    bool cannotAttack = false;
    bool combatMode = false;
    int c = 0;
    bool onAttack = false;

    // Turns toward the nearest "Enemy" in the lock sphere, if any.
    void LockOnTarget();

    void Awake() override;
    void Update() override;

    static void Describe(Registry& r);

private:
    Routine AttackSequence();
    Routine Lunge();
    Status* OwnStatus() const;
    Animator* Anim() const;
    void Push(const Vector3& velocity) const;
};

}  // namespace sg

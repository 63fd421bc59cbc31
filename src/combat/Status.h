#pragma once
// A fighter's hit points and states, player or enemy. Other behaviours read dead, freeze and
// flinch; attack is added to the damage of the fighter's attack objects.
#include <memory>

#include "platform/animation/Animator.h"
#include "platform/core/Behaviour.h"

namespace sg {

class Status : public Behaviour {
public:
    static constexpr float kFlinchTime = 0.2f;  // s of scaled time

    Ref<Animator> animator;  // receives "Hurt"; the object's own when the scene leaves it empty
    int attack = 5;
    int defense = 3;  // kept for scenes; nothing reads it
    int maxHealth = 100;
    int health = 100;
    int freezeGlobalBoolId = 1;  // kept for scenes; nothing reads it
    std::shared_ptr<Template> deadPrefab;
    bool dead = false;
    bool freeze = false;
    bool flinch = false;

    void Healing(int amount);
    void OnDamage(int dmg);
    void Death();
    void Flinch();
    void DamagePercent(int amount);

    // The animator, taking the object's own when the field is empty (null when there is none).
    Animator* Anim();

    void Awake() override;

    static void Describe(Registry& r);

private:
    Routine KnockBack();
};

}  // namespace sg

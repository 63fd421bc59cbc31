/*
 * Keeps a fighter's hit points and states, changed by calls from other code. Damage runs from
 * OnDamage into Death once health reaches 0, and Death ends with the object's destruction. Flinch
 * hands over to the KnockBack coroutine, which holds the flinch flag for a fixed time.
 */
#include "combat/Status.h"

#include <algorithm>

#include "combat/AttackSetting.h"

namespace sg {

// Fills the field on first need and keeps the result, so an animator set in the scene wins over
// the object's own. While none is found, each call searches again.
Animator* Status::Anim() {
    if (!animator) animator = GetComponent<Animator>();
    return animator.Get();
}

void Status::Awake() { Anim(); }

void Status::Healing(int amount) {
    // The cap applies after the sum: 95 healed by 20 with maxHealth 100 gives 100.
    health = std::min(maxHealth, ClampedSum(health, amount));
    AddTranscriptLine("combat", gameObject().Path() + " heals " + std::to_string(amount) +
                                    " (health " + std::to_string(health) + ")");
}

void Status::OnDamage(int dmg) {
    if (dead) return;
    // A dmg of 0 or less still costs 1 point. With health 3, a hit of 10 gives -7, which the next
    // line lifts to 0 so that the transcript and the test for Death both see 0.
    health = ClampedSum(health, -static_cast<long long>(std::max(dmg, 1)));
    if (health <= 0) health = 0;
    AddTranscriptLine("combat", gameObject().Path() + " takes " + std::to_string(std::max(dmg, 1)) +
                                    " damage (health " + std::to_string(health) + ")");
    if (health == 0) Death();
}

void Status::Death() {
    if (dead) return;
    // Raised before the rest, so that a repeated call stops at the guard and one fighter leaves
    // one copy of deadPrefab.
    dead = true;
    AddTranscriptLine("combat", gameObject().Path() + " is defeated");
    if (deadPrefab)
        Instantiate(*deadPrefab, transform().position(), transform().rotation());
    else
        Debug::Log("This Character didn't have dead prefab");
    Destroy(gameObject());
}

void Status::Flinch() {
    // A call during a knock-back is ignored, so it neither repeats the trigger nor prolongs the
    // flinch.
    if (flinch) return;
    if (Animator* a = Anim()) a->SetTrigger("Hurt");
    StartCoroutine(KnockBack());
}

Routine Status::KnockBack() {
    flinch = true;
    co_await Seconds(kFlinchTime);
    flinch = false;
}

void Status::DamagePercent(int amount) {
    // Takes amount as points, not as a share: 100 less 30 leaves 70. Widening before the negation
    // keeps the lowest int from overflowing. A maximum of exactly 0 does not kill: 10 less 10
    // stays at 0, while 10 less 11 calls Death.
    maxHealth = ClampedSum(maxHealth, -static_cast<long long>(amount));
    if (maxHealth < 0) {
        maxHealth = 0;
        Death();
    }
}

void Status::Describe(Registry& r) {
    r.Component<Status>("Status")
        .Base<Behaviour>()
        .Doc(
            "A fighter's hit points and states. OnDamage takes at least 1 point and kills at 0; "
            "Death (once) copies deadPrefab in place of the fighter, or logs \"This Character "
            "didn't have dead prefab\", and destroys the fighter's object; Flinch knocks it back "
            "for 0.2 s; Healing stops at maxHealth; DamagePercent lowers maxHealth and kills below "
            "0 (health may then stay above maxHealth).")
        .Field("animator", &Status::animator,
               "gets the trigger \"Hurt\"; empty: the object's own Animator")
        .Field("attack", &Status::attack, "added to the damage of this fighter's attack objects")
        .Field("defense", &Status::defense, "not read")
        .Field("maxHealth", &Status::maxHealth, "maximum hit points")
        .Field("health", &Status::health, "current hit points")
        .Field("freezeGlobalBoolId", &Status::freezeGlobalBoolId, "not read")
        .Field("deadPrefab", &Status::deadPrefab,
               "template copied at the fighter's place when it dies")
        .Field("dead", &Status::dead, "state: the fighter has died")
        .Names(FieldRole::State)
        .Field("freeze", &Status::freeze,
               "set by the scene or other code: the fighter stands still")
        .Field("flinch", &Status::flinch, "state: knocked back (0.2 s)")
        .Names(FieldRole::State)
        .Op("Healing", &Status::Healing)
        .Op("OnDamage", &Status::OnDamage)
        .Op("Death", &Status::Death)
        .Op("Flinch", &Status::Flinch)
        .Op("DamagePercent", &Status::DamagePercent);
}

}  // namespace sg

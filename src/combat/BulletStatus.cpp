/*
 * Runs an attack object from spawn to removal. Awake starts its lifetime and makes its physics
 * parts report overlaps instead of pushing, and the shooter passes side and damage through
 * Setting. OnTriggerEnter then sorts each collider by tag into victim, wall or something to pass
 * through.
 */
#include "combat/BulletStatus.h"

#include "combat/AttackSetting.h"
#include "combat/Status.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace sg {

// Until this is called, totalDamage keeps its field value and damage isn't added. An attack of 20
// with damage 5 deals 25.
void BulletStatus::Setting(int atk, const std::string& tag) {
    shooterTag = tag;
    totalDamage = ClampedSum(atk, damage);
}

float BulletStatus::TimeLeft() const { return duration - (Time::time() - bornAt_); }

void BulletStatus::Awake() {
    bornAt_ = Time::time();
    // The removal is scheduled with the duration held now. Changing duration later alters TimeLeft
    // but not this timer.
    Destroy(gameObject(), duration);
    if (auto* body = GetComponent<Rigidbody>()) body->isKinematic = true;
    if (auto* collider = GetComponent<Collider>()) collider->isTrigger = true;
}

void BulletStatus::SpawnHitEffect() {
    if (hitEffect) Instantiate(*hitEffect, transform().position(), transform().rotation());
}

void BulletStatus::OnTriggerEnter(Collider& other) {
    GameObject& victim = other.gameObject();
    // Both tags must match, so a shooterTag other than these two hurts nobody.
    bool otherSide = (shooterTag == "Player" && victim.CompareTag("Enemy")) ||
                     (shooterTag == "Enemy" && victim.CompareTag("Player"));
    if (otherSide) {
        // Held as a Ref and tested again before Flinch, since OnDamage and the spawned effect run
        // other code in between.
        Ref<Status> status(victim.GetComponent<Status>());
        if (status) status->OnDamage(totalDamage);
        SpawnHitEffect();
        if (flinchTarget && status) status->Flinch();
    } else if (victim.CompareTag("Wall")) {
        SpawnHitEffect();
    } else {
        return;  // not ours to hit: it flies on
    }
    if (!penetrate) Destroy(gameObject());
}

void BulletStatus::Describe(Registry& r) {
    r.Component<BulletStatus>("BulletStatus")
        .Base<Behaviour>()
        .Doc(
            "An attack object. At set-up it is destroyed after duration seconds, its Rigidbody "
            "made "
            "kinematic and its collider a trigger. A collider entering it that is of the other "
            "side "
            "(tag \"Enemy\" for a shooterTag \"Player\", and the reverse) takes totalDamage on its "
            "Status (none without one), hitEffect is spawned and, with flinchTarget, the victim "
            "flinches; a collider tagged \"Wall\" only spawns hitEffect. Either ends the object "
            "unless it penetrates; anything else is passed through.")
        .Field("damage", &BulletStatus::damage, "added to the shooter's attack")
        .Field("duration", &BulletStatus::duration, "seconds of life")
        .Field("hitEffect", &BulletStatus::hitEffect,
               "template spawned at the object on a hit or a wall")
        .Field("flinchTarget", &BulletStatus::flinchTarget, "the victim flinches")
        .Field("penetrate", &BulletStatus::penetrate, "goes on after hits and walls")
        .Field("shooterTag", &BulletStatus::shooterTag,
               "the side that fired it: \"Player\" or \"Enemy\"")
        .Field("totalDamage", &BulletStatus::totalDamage, "the damage dealt; set by the shooter")
        .Names(FieldRole::State);
}

}  // namespace sg

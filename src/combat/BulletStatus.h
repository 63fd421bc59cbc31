#pragma once
// An attack object: lives `duration` seconds, hurts only fighters of the other side (by tag),
// optionally makes them flinch, and vanishes on a hit or a wall unless it penetrates.
#include <memory>
#include <string>

#include "platform/core/Behaviour.h"

namespace sg {

class BulletStatus : public Behaviour {
public:
    int damage = 5;
    float duration = 1.5f;  // s of life
    std::shared_ptr<Template> hitEffect;
    bool flinchTarget = false;
    bool penetrate = false;
    std::string shooterTag = "Player";  // the side that fired it: "Player" or "Enemy"
    int totalDamage = 0;                // the damage dealt: the shooter's attack + damage

    void Setting(int atk, const std::string& tag);
    // Seconds of scaled time before the object is destroyed.
    float TimeLeft() const;

    void Awake() override;
    void OnTriggerEnter(Collider& other) override;

    static void Describe(Registry& r);

private:
    void SpawnHitEffect();

    float bornAt_ = 0;
};

}  // namespace sg

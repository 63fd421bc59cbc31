#pragma once
// What a fighter's attack spawns and when: shared by the combat player and the enemy brain.
#include <memory>

#include "platform/core/Behaviour.h"

namespace sg {

struct AttackSetting {
    std::shared_ptr<Template> attackPrefab;  // the attack object (usually with BulletStatus)
    Ref<Transform> attackPoint;              // where it spawns; made at set-up when empty
    float preAttackDelay = 0.3f;             // s: wind-up before the spawn
    float attackDelay = 0.5f;                // s: from the spawn to the end of the attack
    float lastComboDelay = 0.3f;             // s: extra rest after the last combo step
    int maxCombo = 5;                        // combo steps before the count starts again

    static void Describe(Registry& r);
};

// The attack point a fighter uses: `attack.attackPoint`, or a new empty child made at the world
// origin (keeping its world position) when the scene left it empty.
void EnsureAttackPoint(AttackSetting& attack, GameObject& owner);

// a + b computed wide and clamped into 32 bits.
int ClampedSum(long long a, long long b);

}  // namespace sg

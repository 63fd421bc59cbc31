// The enemy brain: waking by distance and height, walking up, attacking, losing the player,
// the widened search once hurt, a flinch cancelling the wind-up, and attacks without an object.
#include "CombatWorld.h"
#include "combat/AiEnemy.h"
#include "combat/BulletStatus.h"
#include "combat/Status.h"
#include "events/EventActivator.h"

namespace sg::test {
namespace {

// Runs the enemy brain against one player in a small scene written as text, and reads back its
// state, position, spawned attacks and log. Build places the pair and picks the attack template:
// "claw" carries a BulletStatus, while "dud" has none and stands for a bad setup. Tests then
// advance in steps of 0.02 s, since the brain reacts only as steps run, or call a search directly.
// Build opens a fresh scene, so looped cases start from new objects, but static flags and the
// transcript outlive it and are reset by the tests that loop over them.
const char* kClaws = R"({
    "claw": { "name": "Claw", "components": [ { "component": "Rigidbody" }, { "component": "SphereCollider", "radius": 0.3 },
                                               { "component": "BulletStatus", "damage": 4 } ] },
    "dud": { "name": "Dud", "components": [ { "component": "SphereCollider", "radius": 0.3 } ] } })";

class AiEnemyTest : public CombatTest {
protected:
    // The player at the origin; the enemy `distance` units along +z and `height` units up, facing
    // it.
    void Build(float distance, float height = 0, const std::string& ai = "",
               const std::string& attack = "claw") {
        world.input().Clear();
        // An empty name becomes JSON null, so attackPrefab is present but refers to nothing; any
        // other name becomes a reference into kClaws.
        std::string prefab = attack.empty() ? "null" : R"({ "template": ")" + attack + R"(" })";
        // `ai` is spliced in as raw JSON members after the attack, so it must have no leading or
        // trailing comma.
        Arena(Fighter("Hero", "Player", 0, 0) + ", " +
                  Fighter("Brute", "Untagged", 0, distance,
                          R"({ "component": "AiEnemy", "attack": { "attackPrefab": )" + prefab +
                              " }" + (ai.empty() ? "" : ", " + ai) + " }",
                          1 + height),
              kClaws);
        // The enemy stands on +z and the player at the origin, so a half turn about y points it
        // toward -z.
        Object("Brute").transform().SetEulerAngles(Vector3(0, 180, 0));
    }
    AiEnemy& Ai() { return Get<AiEnemy>("Brute"); }
    Transform& Brute() { return Object("Brute").transform(); }
    size_t Claws() { return FindObjectsOfType<BulletStatus>().size(); }
};

TEST_F(AiEnemyTest, SetUpTagsTheEnemyAndMakesItsAttackPoint) {
    Build(10);
    // The scene text says "Untagged" and no step has run, so the tag must come from the enemy's
    // own setup.
    EXPECT_EQ(Object("Brute").tag, "Enemy");
    ASSERT_TRUE(Ai().attack.attackPoint);
    EXPECT_EQ(Ai().attack.attackPoint->parent(), &Brute());
}

TEST_F(AiEnemyTest, AnIdleEnemyWakesForAPlayerInRangeOnItsOwnLevelOrOnceHurt) {
    struct Case {
        float distance, height;
        bool hurt;
        AIState expected;
    };
    // The pairs bracket each limit: 3.5 up wakes it and 5 does not, 10 away wakes it and 20 does
    // not. Being hurt overrides both.
    for (Case c : {Case{10, 0, false, AIState::Moving}, Case{10, 3.5f, false, AIState::Moving},
                   Case{10, 5, false, AIState::Idle}, Case{10, 5, true, AIState::Moving},
                   Case{20, 0, false, AIState::Idle}, Case{20, 0, true, AIState::Moving}}) {
        Build(c.distance, c.height, R"("followState": "Idle")");
        if (c.hurt) Get<Status>("Brute").OnDamage(1);
        Steps(3);
        EXPECT_EQ(Ai().followState, c.expected) << c.distance << " " << c.height << " " << c.hurt;
    }
}

TEST_F(AiEnemyTest, AMovingEnemyWalksUpPausesAndAttacksAsTheEnemySide) {
    Build(6);
    Steps(1);
    ASSERT_EQ(Ai().followTarget.Get(), &Object("Hero").transform());
    float z = Brute().position().z;
    Steps(10);
    EXPECT_NEAR(z - Brute().position().z, 4 * 10 * kStep, 0.01f);  // 4 units/s toward the player
    // Closing from 6 units to the reach of 2 takes 4 / 4 = 1 s. With the 0.22 s already stepped
    // this ends 1.42 s in, while the first attack is still running.
    RunFor(1.2f, kStep);
    EXPECT_EQ(Ai().followState, AIState::Pausing);
    EXPECT_TRUE(Ai().attacking);
    EXPECT_LE(Ai().distance, 2.0f);
    EXPECT_TRUE(Said("Brute attacks"));
    RunFor(0.3f, kStep);
    std::vector<BulletStatus*> claws = FindObjectsOfType<BulletStatus>();
    ASSERT_GE(claws.size(), 1u);
    EXPECT_EQ(claws[0]->shooterTag, "Enemy");
    // The claw template supplies the 4; the 5 is the enemy's own attack, which Fighter leaves at
    // its default.
    EXPECT_EQ(claws[0]->totalDamage, 5 + 4);
}

TEST_F(AiEnemyTest,
       AtFullHealthTheEnemyLosesThePlayerBeyondLostSightButOnceHurtItSearchesSixtyUnits) {
    Build(10);
    Steps(2);
    ASSERT_EQ(Ai().followState, AIState::Moving);
    Object("Hero").transform().SetPosition(Vector3(0, 1, 55));  // 45 from the enemy
    Steps(2);
    EXPECT_EQ(Ai().followState, AIState::Idle);

    struct Case {
        float away;
        bool hurt;
        bool found;
    };
    // At full health the search reach lies between 14 and 16 units; once hurt it lies between 58
    // and 62.
    for (Case c : {Case{14, false, true}, Case{16, false, false}, Case{58, true, true},
                   Case{62, true, false}}) {
        Build(c.away, 0, R"("followState": "Idle")");
        // Health is lowered directly, without a hit, so only the missing point can widen the
        // search.
        if (c.hurt) Get<Status>("Brute").health = 99;
        Ai().FindTarget();
        EXPECT_EQ(Ai().followTarget.Get() != nullptr, c.found) << c.away;
    }
}

TEST_F(AiEnemyTest, AFlinchDuringTheWindUpCancelsTheAttack) {
    // 1.5 units is already within reach, so the attack begins on the first step with no walk
    // before it.
    Build(1.5f);
    Steps(1);
    ASSERT_TRUE(Ai().attacking);
    RunFor(0.1f, kStep);
    Get<Status>("Brute").Flinch();
    RunFor(0.22f, kStep);  // past the end of the wind-up
    EXPECT_EQ(Claws(), 0u);
    EXPECT_FALSE(Ai().attacking);
    EXPECT_EQ(Ai().followState, AIState::Moving);
    // The bound works out as 1.5 + 0.86 - 0.1 = 2.26, the 0.1 being slack for step timing.
    EXPECT_GT(Brute().position().z, 1.5f + 4.3f * 0.2f - 0.1f);  // pushed back for the flinch
}

TEST_F(AiEnemyTest, AnAttackWithoutAnAttackObjectStillEnds) {
    struct Case {
        const char* attack;
        const char* warning;
    };
    for (Case c :
         {Case{"", "AiEnemy on 'Brute': attack.attackPrefab is empty; nothing is spawned"},
          Case{
              "dud",
              "AiEnemy on 'Brute': the attack template has no BulletStatus; nothing is spawned"}}) {
        Build(1.5f, 0, "", c.attack);
        Steps(1);
        ASSERT_TRUE(Ai().attacking);
        RunFor(0.79f, kStep);
        EXPECT_TRUE(Logged(LogLevel::Warning, c.warning)) << c.attack;
        // A rejected template must not leave a stray copy in the scene either.
        EXPECT_EQ(world.FindByPath("Dud"), nullptr);
        // It attacks again (still within reach) rather than staying stuck in the first attack.
        RunFor(0.8f, kStep);
        int attacks = 0;
        // Each comparison adds 1 when the line matches, which counts the attacks started so far.
        for (const std::string& l : CombatLines()) attacks += l == "Brute attacks";
        EXPECT_GE(attacks, 2) << c.attack;
        // Without this the second case would also count the attacks of the first.
        world.transcript().Clear();
    }
}

TEST_F(AiEnemyTest, AFrozenEnemyOrAStoryEventHoldsItStill) {
    for (const char* what : {"freeze", "event", "dead"}) {
        Build(8);
        std::string w = what;
        if (w == "freeze") Get<Status>("Brute").freeze = true;
        if (w == "event") EventActivator::globalFreeze = true;
        if (w == "dead") Get<Status>("Brute").dead = true;
        float z = Brute().position().z;
        // An unhindered enemy would cover up to 4 * 0.4 = 1.6 units in these 20 steps.
        Steps(20);
        EXPECT_EQ(Brute().position().z, z) << w;
        EXPECT_FALSE(Ai().attacking) << w;
        // The flag is static and would otherwise hold the enemy still in the next case too.
        EventActivator::globalFreeze = false;
    }
}

TEST_F(AiEnemyTest, AnAttackEndingDuringAStoryEventSendsTheEnemyIdle) {
    Build(1.5f);
    Steps(1);
    ASSERT_TRUE(Ai().attacking);
    EventActivator::globalFreeze = true;
    // The freeze does not abort the attack under way: it runs out, and only then does the enemy go
    // Idle instead of back to Moving.
    RunFor(0.85f, kStep);
    EXPECT_FALSE(Ai().attacking);
    EXPECT_EQ(Ai().followState, AIState::Idle);
}

}  // namespace
}  // namespace sg::test

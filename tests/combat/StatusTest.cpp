// Fighters' hit points: damage, healing, flinch and death (once), with sums that never overflow.
#include <climits>

#include "CombatWorld.h"
#include "combat/Status.h"
#include "platform/animation/Animator.h"

namespace sg::test {
namespace {

// Works on a single fighter called Brute, whose health and maximum are 100 unless a test sets
// them, and calls its Status directly instead of fighting. Build also supplies a corpse template,
// which is used when the status fields name it. S looks the component up afresh on each call, so
// it serves only while Brute is in the scene; after the frame that removes it, Alive is the
// question to ask.
class StatusTest : public CombatTest {
protected:
    void Build(const std::string& status = "") {
        Arena(R"({ "name": "Brute", "components": [ { "component": "Status")" +
                  (status.empty() ? "" : ", " + status) + " } ] }",
              R"({ "corpse": { "name": "Corpse" } })");
    }
    Status& S() { return Get<Status>("Brute"); }
    bool Alive() { return world.FindByPath("Brute") != nullptr; }
};

TEST_F(StatusTest, DamageTakesAtLeastOnePointAndHealingStopsAtTheMaximum) {
    struct Case {
        int health, maxHealth;
        const char* op;
        int amount;
        int expected;
    };
    // Zero or negative damage still costs one point, so it cannot heal. Healing by INT_MAX must
    // not wrap round, and healing a fighter at 150 of 100 brings it down to the maximum.
    for (Case c : {Case{100, 100, "OnDamage", 30, 70}, Case{100, 100, "OnDamage", 0, 99},
                   Case{100, 100, "OnDamage", -50, 99}, Case{50, 100, "Healing", 20, 70},
                   Case{90, 100, "Healing", 20, 100}, Case{50, 100, "Healing", INT_MAX, 100},
                   Case{150, 100, "Healing", 1, 100}}) {
        Build();
        S().health = c.health;
        S().maxHealth = c.maxHealth;
        if (std::string(c.op) == "OnDamage")
            S().OnDamage(c.amount);
        else
            S().Healing(c.amount);
        EXPECT_EQ(S().health, c.expected) << c.op << " " << c.amount;
        EXPECT_FALSE(S().dead);
    }
}

TEST_F(StatusTest, AFighterDiesOnceAtZeroAndLeavesItsDeadBody) {
    Build(R"("deadPrefab": { "template": "corpse" })");
    S().OnDamage(60);
    // The second blow would leave -20; health stops at 0 and the fighter dies.
    S().OnDamage(60);
    EXPECT_EQ(S().health, 0);
    EXPECT_TRUE(S().dead);
    // Death and further damage must now do nothing, which shows in the single corpse and the three
    // combat lines. Brute can still be called because it leaves the scene with the next frame.
    S().Death();
    S().OnDamage(5);
    Frames(1);
    EXPECT_FALSE(Alive());
    EXPECT_EQ(world.FindAllWithTag("Untagged").size(), 2u);  // the floor and one corpse
    ASSERT_NE(world.FindByPath("Corpse"), nullptr);
    EXPECT_EQ(CombatLines(),
              (std::vector<std::string>{"Brute takes 60 damage (health 40)",
                                        "Brute takes 60 damage (health 0)", "Brute is defeated"}));
}

TEST_F(StatusTest, WithoutADeadPrefabDeathSaysSoOnce) {
    Build();
    S().OnDamage(200);
    S().Death();
    Frames(1);
    EXPECT_FALSE(Alive());
    int said = 0;
    // Each matching line adds one, so a second death would make the count 2.
    for (const std::string& line : Infos())
        said += line == "This Character didn't have dead prefab";
    EXPECT_EQ(said, 1);
}

TEST_F(StatusTest, HitPointArithmeticIsClampedIntoThirtyTwoBits) {
    Build();
    // The true result is -4294967294. Wrapped into 32 bits it would be 2 and the fighter would
    // live on.
    S().health = INT_MIN + 1;
    S().OnDamage(INT_MAX);
    EXPECT_EQ(S().health, 0);
    EXPECT_TRUE(S().dead);
    Build();
    S().DamagePercent(INT_MIN);  // maxHealth 100 + 2^31 saturates
    EXPECT_EQ(S().maxHealth, INT_MAX);
    EXPECT_FALSE(S().dead);
}

TEST_F(StatusTest, DamagePercentLowersTheMaximumAndKillsOnlyBelowZero) {
    struct Case {
        int amount;
        int maxHealth;
        bool dies;
    };
    // Exactly 0 is survived. With 101 the maximum would fall to -1, which kills, and it is stored
    // as 0.
    for (Case c : {Case{30, 70, false}, Case{100, 0, false}, Case{101, 0, true}}) {
        Build();
        S().DamagePercent(c.amount);
        EXPECT_EQ(S().maxHealth, c.maxHealth) << c.amount;
        EXPECT_EQ(S().dead, c.dies) << c.amount;
        // Left as it was: health may stand above the lowered maximum.
        EXPECT_EQ(S().health, 100);
    }
}

TEST_F(StatusTest, FlinchLastsAFifthOfASecondTriggersHurtAndDoesNotStack) {
    // Build has no Animator, so this test writes its own scene and passes the animator as an
    // asset.
    Arena(
        R"({ "name": "Brute", "components": [ { "component": "Animator", "controller": { "asset": "fighter" } },
                                                { "component": "Status" } ] })",
        "{}", kFighterAnimator);
    ASSERT_EQ(S().animator.Get(), &Get<Animator>("Brute"));  // the object's own, taken at creation
    S().Flinch();
    EXPECT_TRUE(S().flinch);
    Frames(1, kStep);
    EXPECT_EQ(Get<Animator>("Brute").GetCurrentAnimatorStateInfo(0).name, "Hurt");
    RunFor(0.08f, kStep);
    // If this call started the time again, the flinch would outlast the final check, which comes
    // one step after 0.2 s.
    S().Flinch();  // ignored: the first knock-back goes on
    RunFor(0.08f, kStep);
    EXPECT_TRUE(S().flinch);
    RunFor(0.04f, kStep);
    EXPECT_FALSE(S().flinch);
}

}  // namespace
}  // namespace sg::test

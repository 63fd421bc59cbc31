// The healing pickup, the health bar and the death calls.
#include "CombatWorld.h"
#include "combat/Death.h"
#include "combat/HealingItem.h"
#include "combat/HealthBar.h"
#include "combat/Status.h"
#include "platform/ui/Image.h"

namespace sg::test {
namespace {

// Loads a small scene, lets physics steps or frames pass and then checks hit points, the bar's
// fill and which objects are left. Exists asks by path, so a destroyed object shows up as a
// missing one; the health bar tests build on the same helper.
class PickupsTest : public CombatTest {
protected:
    bool Exists(const std::string& path) { return world.FindByPath(path) != nullptr; }
};

TEST_F(PickupsTest, ThePlayerWalkingIntoAPickupHealsUpToItsMaximumAndThePickupGoes) {
    struct Case {
        const char* tag;
        bool status;
        int health;
        int expected;
        bool taken;
    };
    // A pickup gives 20 points: 50 becomes 70, and 95 stops at 100. An enemy, or a player without
    // a Status, leaves it lying.
    for (Case c : {Case{"Player", true, 50, 70, true}, Case{"Player", true, 95, 100, true},
                   Case{"Enemy", true, 50, 50, false}, Case{"Player", false, 0, 0, false}}) {
        // The fragment brings its own leading comma, so leaving it out still gives valid JSON.
        std::string status =
            c.status ? R"(, { "component": "Status", "health": )" + std::to_string(c.health) + " }"
                     : "";
        Arena(R"({ "name": "Hero", "tag": ")" + std::string(c.tag) +
              R"(", "position": [0, 1, 0], "components": [
                    { "component": "CharacterController", "radius": 0.4, "height": 2 })" +
              status + R"( ] },
                 { "name": "Medkit", "position": [0, 1, 0.5], "components": [
                    { "component": "BoxCollider", "isTrigger": true }, { "component": "HealingItem" } ] })");
        // No input is given: the pickup lies half a unit ahead of the hero, and two steps must be
        // enough for the trigger to fire.
        Steps(2);
        if (c.status) {
            EXPECT_EQ(Get<Status>("Hero").health, c.expected) << c.tag;
        }
        EXPECT_EQ(Exists("Medkit"), !c.taken) << c.tag << c.status;
    }
}

class HealthBarTest : public PickupsTest {
protected:
    // The frame at the end gives the bar the chance to find its player, which the scene marks by
    // tag alone.
    void Build(const std::string& bar = "") {
        Arena(R"({ "name": "Hero", "tag": "Player", "components": [ { "component": "Status" } ] },
                 { "name": "Bar", "components": [ { "component": "Image", "type": "Filled" },
                    { "component": "HealthBar", "hpBar": { "ref": "Bar", "component": "Image" })" +
              (bar.empty() ? "" : ", " + bar) + " } ] }");
        Frames(1);
    }
    float Fill() { return Get<Image>("Bar").fillAmount; }
};

TEST_F(HealthBarTest, TheBarTakesHalfASecondOfRealTimeToDropFromFullToHalf) {
    for (float scale : {1.0f, 0.25f}) {
        Build();
        ASSERT_EQ(Get<HealthBar>("Bar").player.Get(), &Object("Hero"));  // found by tag
        // The same readings are expected at a quarter of the speed, so the bar must run on
        // unscaled time.
        Time::SetTimeScale(scale);
        Get<Status>("Hero").OnDamage(50);
        RunFor(0.25f, kStep);
        // The fill moves by 1 per second, which makes the tolerance worth 21 ms of travel.
        EXPECT_NEAR(Fill(), 0.75f, 0.021f) << scale;
        RunFor(0.25f, kStep);
        EXPECT_NEAR(Fill(), 0.5f, 1e-5f) << scale;
        // Health goes from 50 to 80, so the bar has 0.3 to climb and is a third of the way after
        // 0.1 s.
        Get<Status>("Hero").Healing(30);
        RunFor(0.1f, kStep);
        EXPECT_NEAR(Fill(), 0.6f, 0.021f) << scale;
        RunFor(0.5f, kStep);
        EXPECT_NEAR(Fill(), 0.8f, 1e-5f) << scale;
        // The time scale is global and would otherwise carry over into the next pass.
        Time::SetTimeScale(1);
    }
}

TEST_F(HealthBarTest, AMaximumOfZeroEmptiesTheBarInsteadOfDividingByZero) {
    Build();
    // Taking the maximum to exactly 0 does not kill, so the hero and the bar both stay. Emptying a
    // full bar needs one second, hence the 1.1.
    Get<Status>("Hero").DamagePercent(100);
    RunFor(1.1f, kStep);
    EXPECT_EQ(Fill(), 0);
    EXPECT_EQ(HealthBar::Ratio(5, 0), 0);
    EXPECT_EQ(HealthBar::Ratio(50, 100), 0.5f);
}

TEST_F(HealthBarTest, OnceThePlayerIsGoneTheBarRemovesItself) {
    Build();
    Get<Status>("Hero").OnDamage(500);
    // Two frames leave room for the hero to go first and for the bar to notice it afterwards.
    Frames(2);
    EXPECT_FALSE(Exists("Hero"));
    EXPECT_FALSE(Exists("Bar"));
}

TEST_F(PickupsTest, DeadDestroysItsObjectAndDyingShowsTheDyingObject) {
    Arena(
        R"({ "name": "Body", "components": [ { "component": "Death", "dying": { "ref": "Ghost" } } ] },
             { "name": "Ghost", "active": false })");
    Get<Death>("Body").Dying();
    // The ghost must be active at once, without a frame in between, whereas the body is looked for
    // after one.
    EXPECT_TRUE(Object("Ghost").activeSelf());
    Get<Death>("Body").Dead();
    Frames(1);
    EXPECT_FALSE(Exists("Body"));
}

}  // namespace
}  // namespace sg::test

// Attack objects: only the other side is hurt, walls stop them, penetration and lifetime.
#include <climits>

#include "CombatWorld.h"
#include "combat/BulletStatus.h"
#include "combat/Status.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace sg::test {
namespace {

// Puts an attack object in contact with a victim and checks who is hurt, what is left in the scene
// and how damage and lifetime are worked out. Build writes the shooter's side and the total damage
// straight into the scene, so contact tests do not depend on Setting, which has a test of its own.
// The two shapes overlap from the start, so a couple of physics steps are enough to report the
// contact. Results are read from the victim's Status and from whether the bolt and its spark exist
// by name.
class BulletStatusTest : public CombatTest {
protected:
    // A bullet of `shooter` at the origin overlapping a victim of `tag` (with or without a Status).
    void Build(const std::string& shooter, const std::string& tag, bool withStatus,
               const std::string& bullet = "") {
        std::string status = withStatus ? R"(, { "component": "Status" })" : "";
        // The centres are 0.5 apart and the radii add up to 0.4 + 0.3 = 0.7, so the shapes
        // overlap. Gravity is off to keep the bolt there.
        Arena(R"({ "name": "Victim", "tag": ")" + tag +
                  R"(", "position": [0, 1, 0.5], "components": [
                    { "component": "CapsuleCollider", "radius": 0.4, "height": 2 })" +
                  status + R"( ] },
                 { "name": "Bolt", "position": [0, 1, 0], "components": [
                    { "component": "Rigidbody", "useGravity": false }, { "component": "SphereCollider", "radius": 0.3 },
                    { "component": "BulletStatus", "hitEffect": { "template": "spark" }, "shooterTag": ")" +
                  shooter + R"(", "totalDamage": 12)" + (bullet.empty() ? "" : ", " + bullet) +
                  " } ] }",
              R"({ "spark": { "name": "Spark" } })");
    }
    bool Exists(const std::string& path) { return world.FindByPath(path) != nullptr; }
};

TEST_F(BulletStatusTest, SetUpMakesTheBodyKinematicAndTheColliderATrigger) {
    Build("Player", "Untagged", false);
    // The scene sets neither flag, so both values come from the component's setup.
    EXPECT_TRUE(Get<Rigidbody>("Bolt").isKinematic);
    EXPECT_TRUE(Get<SphereCollider>("Bolt").isTrigger);
}

TEST_F(BulletStatusTest, OnlyTheOtherSideIsHurtAndWallsStopTheAttack) {
    struct Case {
        const char* shooter;
        const char* tag;
        bool status;
        const char* bullet;
        int health;
        bool boltLeft;
        bool spark;
        bool flinch;
    };
    // A hit leaves 100 - 12 = 88. The penetrating bolt stays in contact for both steps, yet 88
    // rather than 76 is expected, so one victim is hurt once. An untagged object neither takes
    // damage nor stops the bolt.
    for (Case c : {
             Case{"Player", "Enemy", true, "", 88, false, true, false},
             Case{"Enemy", "Player", true, "", 88, false, true, false},
             Case{"Enemy", "Enemy", true, "", 100, true, false, false},  // its own side: flies on
             Case{"Player", "Player", true, "", 100, true, false, false},
             Case{"Player", "Untagged", true, "", 100, true, false, false},
             Case{"Player", "Wall", true, "", 100, false, true, false},  // a wall takes no damage
             Case{"Player", "Enemy", true, R"("penetrate": true)", 88, true, true, false},
             Case{"Player", "Wall", true, R"("penetrate": true)", 100, true, true, false},
             Case{"Player", "Enemy", true, R"("flinchTarget": true)", 88, false, true, true},
             Case{"Player", "Enemy", false, "", -1, false, true, false},  // no Status: no damage
         }) {
        Build(c.shooter, c.tag, c.status, c.bullet);
        Steps(2);
        std::string what = std::string(c.shooter) + " vs " + c.tag + " " + c.bullet;
        // Without a Status there is nothing to read, so the -1 in that case is never compared.
        if (c.status) {
            EXPECT_EQ(Get<Status>("Victim").health, c.health) << what;
            EXPECT_EQ(Get<Status>("Victim").flinch, c.flinch) << what;
        }
        EXPECT_EQ(Exists("Bolt"), c.boltLeft) << what;
        EXPECT_EQ(Exists("Spark"), c.spark) << what;
    }
}

TEST_F(BulletStatusTest, AnAttackObjectLivesForItsDuration) {
    Build("Player", "Untagged", false, R"("duration": 0.5)");
    RunFor(0.48f, kStep);
    EXPECT_TRUE(Exists("Bolt"));
    // The tolerance is just over one step, since the count may be a step ahead or behind.
    EXPECT_NEAR(Get<BulletStatus>("Bolt").TimeLeft(), 0.02f, 0.021f);
    RunFor(0.04f, kStep);
    EXPECT_FALSE(Exists("Bolt"));
}

TEST_F(BulletStatusTest, SettingGivesTheSideAndAddsTheAttackToTheDamage) {
    Build("Player", "Untagged", false, R"("damage": 4)");
    BulletStatus& b = Get<BulletStatus>("Bolt");
    // The sum starts from `damage`, not from the 12 already in totalDamage: 6 + 4 = 10.
    b.Setting(6, "Enemy");
    EXPECT_EQ(b.shooterTag, "Enemy");
    EXPECT_EQ(b.totalDamage, 10);
    // INT_MAX + 4 does not fit in an int, so the total has to stop at INT_MAX instead of wrapping
    // to a negative number.
    b.Setting(INT_MAX, "Player");
    EXPECT_EQ(b.totalDamage, INT_MAX);
}

}  // namespace
}  // namespace sg::test

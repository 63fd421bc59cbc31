// The "combat" section of the state dump.
#include <nlohmann/json.hpp>

#include "CombatWorld.h"

namespace sg::test {
namespace {

// Builds a scene with a known number of each kind of combat object, lets it run for half a second
// and compares the dump's "combat" section with what the scene must then hold.
class CombatDumpTest : public CombatTest {};

TEST_F(CombatDumpTest, TheSectionListsFightersEnemiesPlayersCamerasAttacksAndAnimatorParameters) {
    Arena(R"({ "name": "Hero", "position": [0, 1, 0], "components": [
                { "component": "CharacterController", "radius": 0.4, "height": 2 },
                { "component": "Animator", "controller": { "asset": "fighter" } },
                { "component": "CharMotor" }, { "component": "Status", "attack": 2 },
                { "component": "PlayerController", "combatMode": true } ] },
             { "name": "Cam", "components": [ { "component": "OrbitCamera", "target": { "ref": "Hero" }, "distance": 6 } ] },
             )" +
              Fighter("Brute", "Enemy", 0, 8, R"({ "component": "AiEnemy" })") + R"(,
             { "name": "Bolt", "components": [ { "component": "BulletStatus", "shooterTag": "Enemy", "duration": 1 } ] })",
          "{}", kFighterAnimator);
    // The enemy walks about 2 of its 8 units in this time and stays out of reach, so the player's
    // health is still full. The bolt has used half of its one second.
    RunFor(0.5f, kStep);
    nlohmann::json dump;
    world.Dump(dump);
    const nlohmann::json& s = dump.at("combat");
    ASSERT_EQ(s.at("fighters").size(), 2u);
    // The whole object is compared, so adding, renaming or removing a key in a fighter's entry
    // breaks this check.
    EXPECT_EQ(s["fighters"][0], (nlohmann::json{{"path", "Hero"},
                                                {"health", 100},
                                                {"maxHealth", 100},
                                                {"attack", 2},
                                                {"dead", false},
                                                {"freeze", false},
                                                {"flinch", false}}));
    ASSERT_EQ(s.at("enemies").size(), 1u);
    EXPECT_EQ(s["enemies"][0]["state"], "Moving");
    EXPECT_EQ(s["enemies"][0]["target"], "Hero");
    ASSERT_EQ(s.at("players").size(), 1u);
    EXPECT_EQ(s["players"][0]["combo"], 0);
    EXPECT_EQ(s["players"][0]["grounded"], true);
    // Without a locked target the key is still written, with null as its value.
    EXPECT_TRUE(s["players"][0]["lockTarget"].is_null());
    EXPECT_EQ(s["players"][0]["velocity"].size(), 3u);
    ASSERT_EQ(s.at("orbitCameras").size(), 1u);
    EXPECT_EQ(s["orbitCameras"][0]["y"], 30);
    EXPECT_NEAR(s["orbitCameras"][0]["targetDistance"].get<double>(), 6, 1e-3);
    ASSERT_EQ(s.at("attacks").size(), 1u);
    EXPECT_EQ(s["attacks"][0]["shooterTag"], "Enemy");
    // The tolerance of 0.03 covers a difference of one 0.02 s step.
    EXPECT_NEAR(s["attacks"][0]["timeLeft"].get<double>(), 0.5, 0.03);
    ASSERT_EQ(s.at("animators").size(), 1u);
    // The scene sets combatMode on the PlayerController only, so a true value here shows that it
    // was passed on to the Animator.
    EXPECT_EQ(s["animators"][0]["parameters"]["CombatMode"], true);
    EXPECT_EQ(s["animators"][0]["parameters"]["Combo"], 0);
    EXPECT_EQ(s["animators"][0]["parameters"]["Moving"], false);
}

}  // namespace
}  // namespace sg::test

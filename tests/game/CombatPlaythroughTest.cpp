// The fight in the club's back room, played through the real program with its input script:
// the ambush freeze, the locked-on combo, the hits taken and healed, both enemies down, the
// camera against a wall, and the way back to the club.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/ProgramRun.h"

namespace {

using sg::test::ProgramRun;
using sg::test::TranscriptLine;

class CombatPlaythroughTest : public sg::test::ProgramTest {
protected:
    // Plays the fight from the Arena; `seconds` > 0 stops it early (the dump is taken there).
    ProgramRun Fight(double seconds = 0) const {
        std::vector<std::string> arguments = {
            "--from",   "Arena",
            "--prefs",  FreshPrefs().string(),
            "--script", (sg::test::Content() / "scripts" / "combat.script").string()};
        if (seconds > 0) arguments.insert(arguments.end(), {"--seconds", std::to_string(seconds)});
        return Play(arguments);
    }
};

TEST_F(CombatPlaythroughTest, TheFighterDefeatsBothEnemiesHealsAndLeavesForTheClub) {
    ProgramRun run = Fight();
    ASSERT_EQ(run.exitCode, 0);
    ExpectNoProblems(run);
    EXPECT_EQ(run.Texts("scene"), (std::vector<std::string>{"Arena", "Clubbing"}));

    std::vector<std::string> combat = run.Texts("combat");
    auto index = [&](const std::string& text) {
        for (size_t i = 0; i < combat.size(); ++i)
            if (combat[i] == text) return static_cast<int>(i);
        return -1;
    };
    // The full combo against the Grunt, locked on before each step.
    int previous = -1;
    for (int step = 0; step < 5; ++step) {
        int at = index("Fighter attacks (combo " + std::to_string(step) + ")");
        EXPECT_GT(at, previous) << step;
        previous = at;
    }
    EXPECT_EQ(combat.at(static_cast<size_t>(index("Fighter attacks (combo 0)")) - 1),
              "Fighter locks on to Grunt");
    // Four slashes of 5 + 20 bring the Grunt down; it dies once.
    for (int health : {75, 50, 25, 0})
        EXPECT_GE(index("Grunt takes 25 damage (health " + std::to_string(health) + ")"), 0)
            << health;
    EXPECT_EQ(std::count(combat.begin(), combat.end(), "Grunt is defeated"), 1);
    // A claw (5 + 10) makes the fighter flinch; the medkit heals 20 but no further than 100.
    int hit = index("Fighter takes 15 damage (health 85)");
    int healed = index("Fighter heals 20 (health 100)");
    ASSERT_GE(hit, 0);
    EXPECT_GT(healed, hit);
    EXPECT_NE(run.First("animation", "Fighter plays Hurt"), nullptr);
    // The Sentry wakes only once the lift has carried the fighter up; two slashes end it.
    int sentryWakes = index("Sentry is Moving");
    EXPECT_GT(sentryWakes, healed);
    EXPECT_GT(index("Fighter locks on to Sentry"), sentryWakes);
    EXPECT_GE(index("Sentry takes 25 damage (health 0)"), 0);
    EXPECT_EQ(std::count(combat.begin(), combat.end(), "Sentry is defeated"), 1);
    EXPECT_EQ(combat.back().rfind("Fighter", 0), 0u);
    EXPECT_GE(index("Fighter takes 15 damage (health 70)"), 0);  // the Sentry's claw on the lift
}

TEST_F(CombatPlaythroughTest, TheAmbushEventFreezesTheFighterAndTheEnemies) {
    ProgramRun full = Fight();
    const TranscriptLine* entered = full.First("trigger", "Fighter entered Ambush");
    const TranscriptLine* closed = full.First("dialogue", "(closed)");
    ASSERT_NE(entered, nullptr);
    ASSERT_NE(closed, nullptr);
    for (const TranscriptLine& l : full.lines) {
        if (l.kind != "combat") continue;
        EXPECT_FALSE(l.time > entered->time && l.time < closed->time) << l.text;
    }

    // Two moments inside the event: nothing has moved between them.
    ProgramRun early = Fight(2.0), late = Fight(4.0);
    ASSERT_EQ(early.exitCode, 0);
    ASSERT_EQ(late.exitCode, 0);
    EXPECT_EQ(early.dump.at("events").at("globalFreeze"), true);
    EXPECT_EQ(late.dump.at("events").at("globalFreeze"), true);
    for (const char* path : {"Fighter", "Grunt"}) {
        ASSERT_NE(early.TryObject(path), nullptr) << path;
        EXPECT_EQ(early.TryObject(path)->at("position"), late.TryObject(path)->at("position"))
            << path;
    }
    const nlohmann::json& enemy = late.dump.at("combat").at("enemies");
    ASSERT_EQ(enemy.size(), 2u);
    for (const auto& e : enemy) EXPECT_FALSE(e.at("attacking").get<bool>());
}

TEST_F(CombatPlaythroughTest, ASentryFiveUnitsUpIgnoresTheFighterBelowIt) {
    ProgramRun run = Fight(15.9);
    ASSERT_EQ(run.exitCode, 0);
    const auto& enemies = run.dump.at("combat").at("enemies");
    ASSERT_EQ(enemies.size(), 1u);  // the Grunt is gone
    EXPECT_EQ(enemies[0].at("path"), "Sentry");
    EXPECT_EQ(enemies[0].at("state"), "Idle");
    EXPECT_EQ(enemies[0].at("target"), "Fighter");
    EXPECT_LT(enemies[0].at("distance").get<double>(), 15);
    EXPECT_EQ(run.dump.at("combat").at("fighters")[0].at("health"), 100);
}

TEST_F(CombatPlaythroughTest, BackedAgainstTheWallTheCameraPullsInFrontOfIt) {
    ProgramRun run = Fight(29.9);
    ASSERT_EQ(run.exitCode, 0);
    const nlohmann::json* fighter = run.TryObject("Fighter");
    const nlohmann::json* camera = run.TryObject("Main Camera");
    ASSERT_NE(fighter, nullptr);
    ASSERT_NE(camera, nullptr);
    double z = fighter->at("position")[2].get<double>();
    EXPECT_LT(z, -19);  // up against the south wall, whose face is at z = -20
    const auto& orbit = run.dump.at("combat").at("orbitCameras")[0];
    EXPECT_EQ(orbit.at("distance"), 5);
    // Along the camera's 30 degree line the wall is |z + 20| / cos 30 away; the camera stops 0.28
    // short.
    double expected = std::abs(z + 20) / std::cos(30 * M_PI / 180) - 0.28;
    EXPECT_NEAR(orbit.at("targetDistance").get<double>(), std::max(0.0, expected), 0.01);
    EXPECT_GE(camera->at("position")[2].get<double>(), -20);
}

}  // namespace

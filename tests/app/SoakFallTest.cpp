// The soak's fall rule: a player below every solid collider of its scene for longer than the
// limit has fallen out of the world, and the run fails; a scene that catches the fall (the
// content's fall_catch template) passes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/SoakChecks.h"
#include "app/SoakRun.h"

namespace sg {
namespace {

namespace fs = std::filesystem;

TEST(SoakFallWatch, AFallFailsOnceItHasLastedPastTheLimitBelowTheLowestCollider) {
    // Frames of (game time, player height); the lowest collider's bottom is at -1, the limit 5 s.
    struct Case {
        const char* what;
        std::vector<std::pair<double, float>> frames;
        int fallsAt;  // index of the frame that reports the fall; -1: none
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"standing on the floor", {{0, 1}, {10, 1}, {20, 1}}, -1},
        {"at the bottom itself is not below", {{0, -1}, {6, -1}}, -1},
        {"below for exactly the limit", {{0, -2}, {5, -30}}, -1},
        {"below for longer", {{0, -2}, {4, -20}, {5.1, -30}, {9, -80}}, 2},
        {"caught on the way down: the time starts again",
         {{0, -2}, {4, -9}, {4.1, 1}, {8, -2}, {13, -9}},
         -1},
        {"caught, then falling for good", {{0, -2}, {1, 1}, {2, -2}, {7.5, -50}}, 3},
        {"a height that is not a number", {{0, nan}, {6, nan}}, 1},
    };
    for (const Case& c : cases) {
        FallWatch watch(5);
        int fell = -1;
        for (size_t i = 0; i < c.frames.size(); ++i)
            if (watch.Frame(c.frames[i].first, c.frames[i].second, -1)) {
                EXPECT_EQ(fell, -1) << c.what << ": reported twice";
                fell = static_cast<int>(i);
            }
        EXPECT_EQ(fell, c.fallsAt) << c.what;
        EXPECT_EQ(watch.fallen(), c.fallsAt >= 0) << c.what;
    }
    // A new scene starts from nothing fallen.
    FallWatch watch(5);
    EXPECT_FALSE(watch.Frame(0, -2, -1));
    EXPECT_TRUE(watch.Frame(6, -2, -1));
    watch.Reset();
    EXPECT_FALSE(watch.fallen());
    EXPECT_FALSE(watch.Frame(7, -2, -1));
    EXPECT_TRUE(watch.Frame(12.5, -2, -1));
}

using Outcome = test::SoakOutcome;
using test::Soak;

std::string LineStarting(const std::string& text, const std::string& prefix) {
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        if (l.rfind(prefix, 0) == 0) return l;
    return "";
}

class SoakFallTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("sg-soak-fall-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_ / "scenes");
        fs::create_directories(dir_ / "templates");
    }
    void TearDown() override { fs::remove_all(dir_); }
    // One scene: a player on a floor of 4 x 4 m, which the random player soon walks off; with
    // `caught`, the content's own fall catch at the player's start.
    std::string Content(bool caught) {
        std::ofstream(dir_ / "build.json")
            << R"({ "scenes": [ { "name": "Ledge", "file": "scenes/Ledge.jsonc" } ] })";
        std::ofstream(dir_ / "scenes" / "Ledge.jsonc") << R"({ "objects": [
          { "name": "Main Camera", "tag": "MainCamera", "position": [0, 3, -6], "rotation": [15, 0, 0],
            "components": [ { "component": "Camera" } ] },
          { "name": "Player", "tag": "Player", "position": [0, 1.05, 0], "components": [
            { "component": "CharacterController", "radius": 0.4, "height": 2 },
            { "component": "ThirdPersonController" }, { "component": "ThirdPersonInput" } ] },
          { "name": "Floor", "position": [0, -0.5, 0], "components": [ { "component": "BoxCollider", "size": [4, 1, 4] } ] })"
                                                       << (caught ? R"(,
          { "template": "fall_catch", "position": [0, 1.05, 0] })"
                                                                  : "")
                                                       << " ] }";
        fs::copy_file(fs::path(SG_SOURCE_DIR) / "game" / "templates" / "fall_catch.jsonc",
                      dir_ / "templates" / "fall_catch.jsonc");
        return dir_.string();
    }
    fs::path dir_;
};

TEST_F(SoakFallTest, APlayerWhoFallsOffTheFloorForGoodFailsTheRunAndOneCaughtDoesNot) {
    Outcome fell = Soak("--seconds 60 --seed 1 --content " + Content(false));
    EXPECT_EQ(fell.code, 1) << fell.out;
    EXPECT_EQ(LineStarting(fell.out, "soak: FAILED: "),
              "soak: FAILED: the player fell out of the world in 'Ledge': below every solid "
              "collider of the scene for more than 5.0 s of game time")
        << fell.out;
    EXPECT_NE(LineStarting(fell.out, "falls out of the world: 1 (the first at "), "") << fell.out;
    EXPECT_NE(LineStarting(fell.out, "reproduce: storygame soak --seed 1 --seconds "), "")
        << fell.out;

    fs::remove(dir_ / "templates" / "fall_catch.jsonc");
    Outcome caught = Soak("--seconds 60 --seed 1 --transcript-from 0 --content " + Content(true));
    EXPECT_EQ(caught.code, 0) << caught.out;
    // It did walk off, and the net put it back.
    EXPECT_NE(caught.out.find("] trigger: Player entered FallCatch/Net\n"), std::string::npos)
        << caught.out;
    EXPECT_EQ(LineStarting(caught.out, "falls out of the world: "), "falls out of the world: none")
        << caught.out;
    EXPECT_EQ(LineStarting(caught.out, "log: "), "log: 0 errors, 0 warnings") << caught.out;
}

}  // namespace
}  // namespace sg

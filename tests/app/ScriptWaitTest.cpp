// Scripts that wait for what happens: each wait met and timed out, `after` counted from the
// moment a wait was met, and `walk-to` bringing the player within reach.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Registration.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Scene.h"
#include "platform/core/Trace.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/PrefsStore.h"

namespace sg {
namespace {

constexpr float kDt = 1.0f / 60;

// A floor, a camera behind the player, the player with its controller, a crate, a trigger
// volume, a wall far ahead with a marker behind it, and a hidden panel.
constexpr const char* kYard = R"({ "objects": [
  { "name": "Main Camera", "tag": "MainCamera", "position": [0, 3, -6], "rotation": [15, 0, 0],
    "components": [ { "component": "Camera" } ] },
  { "name": "Floor", "position": [0, -0.5, 0],
    "components": [ { "component": "BoxCollider", "size": [60, 1, 60] } ] },
  { "name": "Player", "tag": "Player", "position": [0, 1.05, 0], "components": [
      { "component": "CharacterController", "radius": 0.4, "height": 2 },
      { "component": "ThirdPersonController" }, { "component": "ThirdPersonInput" } ] },
  { "name": "Crate", "position": [3, 0.5, 4],
    "components": [ { "component": "BoxCollider", "size": [1, 1, 1] } ] },
  { "name": "Gate", "position": [-4, 1, 6],
    "components": [ { "component": "BoxCollider", "isTrigger": true, "size": [2, 2, 1] } ] },
  { "name": "Wall", "position": [0, 1, -4],
    "components": [ { "component": "BoxCollider", "size": [30, 2, 1] } ] },
  { "name": "Behind", "position": [0, 1, -9] },
  { "name": "Panel", "active": false }
] })";

class ScriptWaitTest : public ::testing::Test {
protected:
    ScriptWaitTest() {
        RegisterAllTypes();
        Registry::Instance().ResetClassState();
        EXPECT_TRUE(world.scenes().OpenFromText(kYard, "Yard"));
    }
    std::vector<ScriptCommand> Parse(const std::string& text) {
        std::vector<ScriptCommand> out;
        ScriptError e;
        EXPECT_TRUE(ParseScript(text, out, e)) << e.line << ": " << e.message;
        return out;
    }
    // Steps frames until the player is done (or `limit` frames); returns the frames run.
    long long RunUntilDone(ScriptPlayer& player, long long limit = 10000) {
        long long n = 0;
        while (!player.done() && n < limit) {
            world.Step(kDt);
            ++n;
        }
        return n;
    }
    long long Frame() { return world.time().frameCount; }
    GameObject& Object(const std::string& path) {
        GameObject* go = world.FindByPath(path, true);
        EXPECT_NE(go, nullptr) << path;
        return *go;
    }
    // The gap across the ground between the player's capsule and the nearest point of `path`'s
    // collider.
    float Gap(const std::string& path) {
        Vector3 p = Object("Player").transform().position();
        Bounds b = Object(path).GetComponent<Collider>()->bounds();
        float x = std::clamp(p.x, b.min().x, b.max().x) - p.x;
        float z = std::clamp(p.z, b.min().z, b.max().z) - p.z;
        return std::sqrt(x * x + z * z) - 0.4f;
    }
    int Pref(const std::string& key) { return world.prefs().GetInt(key); }

    ScopedLogCapture log;
    World world;
};

TEST_F(ScriptWaitTest, AWaitBeginsAfterTheCommandsAboveItAndAfterCountsFromWhenItWasMet) {
    // The panel shows at 1 s (frame 60); the wait sees it at the start of frame 61 (1.017 s),
    // so the command 0.25 s after it is due at 1.267 s: frame 76.
    std::vector<ScriptCommand> script = Parse(
        "at 0.5 pref-int Before 1\n"
        "until active Panel within 5\n"
        "after 0.25 pref-int After 1\n"
        // Already true when it begins: met at once, and the next `after` counts from there.
        "until active Panel\n"
        "after 0.5 pref-int Later 1\n");
    ScriptPlayer player(world, script);
    while (Frame() < 60) world.Step(kDt);
    EXPECT_EQ(Pref("Before"), 1);
    EXPECT_EQ(Pref("After"), 0);
    Object("Panel").SetActive(true);
    while (Pref("After") == 0 && Frame() < 200) world.Step(kDt);
    EXPECT_EQ(Frame(), 76);
    while (Pref("Later") == 0 && Frame() < 200) world.Step(kDt);
    EXPECT_EQ(Frame(), 106);  // 1.267 s + 0.5 s
    EXPECT_TRUE(player.done());
    EXPECT_FALSE(player.failed());
}

TEST_F(ScriptWaitTest, EachWaitIsMetByItsOwnState) {
    // scene: the active scene's name; dialogue: a complete page whose line holds the text (one
    // still on screen when the wait begins counts, a closed one does not); trigger: an entry
    // into the volume at the path; active: the object active in the hierarchy.
    std::vector<ScriptCommand> script = Parse(
        "until dialogue sleepyhead within 1\n"
        "after 0 pref-int Woken 1\n"
        "until dialogue Breakfast within 1\n"
        "after 0 pref-int Breakfast 1\n"
        "until scene Street within 1\n"
        "after 0 pref-int Street 1\n");
    world.transcript().Add("dialogue", "Mum: Wake up, sleepyhead!");
    world.transcript().Add("dialogue", "(closed)");
    ScriptPlayer player(world, script);
    world.Step(kDt);
    EXPECT_EQ(Pref("Woken"), 0);  // that page was closed before the wait began
    world.transcript().Add("dialogue", "Mum: Wake up, sleepyhead!");
    world.Step(kDt);
    EXPECT_EQ(Pref("Woken"), 1);
    EXPECT_EQ(Pref("Breakfast"), 0);  // the page on screen does not hold the text
    world.Step(kDt);
    world.transcript().Add("dialogue", "Mum: Breakfast is on the table.");
    world.Step(kDt);
    EXPECT_EQ(Pref("Breakfast"), 1);
    world.Step(kDt);
    EXPECT_EQ(Pref("Street"), 0);
    ASSERT_TRUE(world.scenes().OpenFromText(R"({ "objects": [] })", "Street"));
    world.Step(kDt);
    EXPECT_EQ(Pref("Street"), 1);
    EXPECT_TRUE(player.done());
    EXPECT_FALSE(player.failed()) << player.failure();
}

TEST_F(ScriptWaitTest, AWaitThatIsNotMetInTimeFailsNamingItsLineAndRunsNothingMore) {
    struct Case {
        const char* script;
        long long failsAtFrame;
        int line;
        const char* failure;
    };
    const Case cases[] = {
        // Begins at 0.2 s (frame 12), gives up at 0.7 s (frame 42).
        {"at 0.2 pref-int Seen 1\nuntil scene Nowhere within 0.5\nafter 0 pref-int Seen 2\n", 42, 2,
         "until scene Nowhere within 0.5: not met within 0.5 s"},
        // Begins at 1 s, not before.
        {"after 1 until active Panel within 0.25\nat 0 pref-int Seen 2\n", 75, 1,
         "until active Panel within 0.25: not met within 0.25 s"},
        {"until dialogue Goodbye within 0.1\n", 7, 1,
         "until dialogue Goodbye within 0.1: not met within 0.1 s"},
        {"until trigger Gate within 0.1\n", 7, 1,
         "until trigger Gate within 0.1: not met within 0.1 s"},
        // Without `within`, a wait gives up after the default timeout.
        {"until active Panel\n", 3601, 1, "until active Panel: not met within 60 s"},
        {"walk-to Nowhere within 0.5\n", 31, 1,
         "walk-to Nowhere within 0.5: not within reach after 0.5 s (no object 'Nowhere')"},
    };
    for (const Case& c : cases) {
        Registry::Instance().ResetClassState();
        World fresh;
        ASSERT_TRUE(fresh.scenes().OpenFromText(kYard, "Yard"));
        ScopedLogCapture errors;
        std::vector<ScriptCommand> script = Parse(c.script);
        ScriptPlayer player(fresh, script);
        long long frames = 0;
        while (!player.done() && frames < 5000) {
            fresh.Step(kDt);
            ++frames;
        }
        EXPECT_TRUE(player.failed()) << c.script;
        EXPECT_EQ(frames, c.failsAtFrame) << c.script;
        EXPECT_EQ(player.failedLine(), c.line) << c.script;
        EXPECT_EQ(player.failure(), c.failure) << c.script;
        EXPECT_EQ(
            errors.Texts(LogLevel::Error),
            std::vector<std::string>{"script line " + std::to_string(c.line) + ": " + c.failure})
            << c.script;
        for (int i = 0; i < 30; ++i) fresh.Step(kDt);
        EXPECT_NE(fresh.prefs().GetInt("Seen"), 2) << c.script;
    }
}

TEST_F(ScriptWaitTest, WalkToStopsWithinReachOfASolidObject) {
    std::vector<ScriptCommand> script =
        Parse("walk-to Crate within 10\nafter 0 pref-int Arrived 1\n");
    ScriptPlayer player(world, script);
    RunUntilDone(player);
    ASSERT_FALSE(player.failed()) << player.failure();
    EXPECT_EQ(Pref("Arrived"), 1);
    EXPECT_LE(Gap("Crate"), kWalkToReach);
    EXPECT_GT(Gap("Crate"), kWalkToReach - 0.1f);  // met as it came within reach
    EXPECT_EQ(world.input().GetAxisRaw("Horizontal"), 0);
    EXPECT_EQ(world.input().GetAxisRaw("Vertical"), 0);
    // The axes ease off, so the player comes to rest a little closer, still within reach.
    for (int i = 0; i < 60; ++i) world.Step(kDt);
    Vector3 rest = Object("Player").transform().position();
    EXPECT_LE(Gap("Crate"), kWalkToReach);
    EXPECT_GT(Gap("Crate"), 0.0f);
    for (int i = 0; i < 30; ++i) world.Step(kDt);
    EXPECT_LT((Object("Player").transform().position() - rest).magnitude(), 1e-3f);
}

TEST_F(ScriptWaitTest, WalkToATriggerVolumeWalksIntoIt) {
    ScopedTrace trace(static_cast<unsigned>(TraceChannel::Input));
    std::vector<ScriptCommand> script =
        Parse("walk-to Gate within 10\nuntil trigger Gate within 1\nafter 0 pref-int Inside 1\n");
    ScriptPlayer player(world, script);
    RunUntilDone(player);
    ASSERT_FALSE(player.failed()) << player.failure();
    EXPECT_EQ(Pref("Inside"), 1);
    EXPECT_TRUE(world.transcript().Contains("trigger", "Player entered Gate"));
    // The input trace: each wait as it is met, each command as it is applied.
    std::vector<std::string> input = world.transcript().Texts("input");
    ASSERT_EQ(input.size(), 3u);
    EXPECT_EQ(input[0].rfind("line 1: walk-to Gate within 10: reached (entered) after ", 0), 0u)
        << input[0];
    EXPECT_EQ(input[1].rfind("line 2: until trigger Gate within 1: met after ", 0), 0u) << input[1];
    EXPECT_EQ(input[2], "line 3: pref-int Inside 1");
}

TEST_F(ScriptWaitTest, WalkToThatCannotGetThereGivesUpSayingHowFarItStill) {
    // The wall stands between the player and the marker behind it.
    std::vector<ScriptCommand> script = Parse("walk-to Behind within 3\n");
    ScriptPlayer player(world, script);
    RunUntilDone(player);
    ASSERT_TRUE(player.failed());
    const std::string& f = player.failure();
    EXPECT_EQ(f.rfind("walk-to Behind within 3: not within reach after 3 s (", 0), 0u) << f;
    EXPECT_NE(f.find(" m away)"), std::string::npos) << f;
    EXPECT_LT(Object("Player").transform().position().z, -2.5f);  // it did walk to the wall
    EXPECT_EQ(world.input().GetAxisRaw("Vertical"), 0);           // and stopped there
}

}  // namespace
}  // namespace sg

// Things that vanish on timers and dialogue, appear when a scene starts, or bob up and down.
#include <algorithm>
#include <cmath>

#include "horror/HorrorTest.h"
#include "horror/UpDownObjectC.h"
#include "platform/physics/Collider.h"

namespace sg::test {
namespace {

using VanishTest = HorrorTest;

// Covers objects that hide after a delay, are switched by dialogue or at scene start, or oscillate
// along their own axis. Visibility tests step time around each deadline and read whether the
// object is shown. The oscillator test instead runs a small model beside the real component and
// compares positions after each frame. Waits start with the scene or with a call, and one dropped
// by deactivation does not come back on reactivation.
const char* kVanishers = R"({ "objects": [
    { "name": "Mist", "components": [ { "component": "Hilang" } ] },
    { "name": "Face" },
    { "name": "Watcher", "components": [ { "component": "HilangOtomatis", "hilang": { "ref": "Face" } } ] },
    { "name": "Panel" },
    { "name": "Closer", "components": [ { "component": "Lenyap", "Canvas": { "ref": "Panel" } } ] } ] })";

TEST_F(VanishTest, TimedVanishersWaitTheirSecondsOfGameTime) {
    struct Case {
        float timeScale;
        // Both times are in real seconds, so a wait is divided by the time scale: 1.5 s at scale
        // 0.5 takes 3 s, bracketed by 2.9 and 3.1. A negative time for being gone marks a case
        // where the object never vanishes.
        float stillShown;  // real seconds
        float gone;
    };
    // Hilang waits 1.5 s and HilangOtomatis 2 s of game time: longer when slowed, for ever when
    // the game stands still.
    const Case cases[] = {{1, 1.45f, 1.55f}, {0.5f, 2.9f, 3.1f}, {0, 100, -1}};
    for (const Case& c : cases) {
        LoadScene(kVanishers);
        Time::SetTimeScale(c.timeScale);
        RunFor(c.stillShown);
        EXPECT_TRUE(Shown("Mist")) << c.timeScale;
        // Also keeps the zero time scale away from the division below.
        if (c.gone < 0) continue;
        RunFor(c.gone - c.stillShown);
        EXPECT_FALSE(Shown("Mist")) << c.timeScale;
        EXPECT_TRUE(Shown("Face"));
        // Carries the clock to about 2.08 s of game time, just past the 2 s wait: 1.55 + 0.533
        // real seconds at scale 1, and 3.1 + 1.067 at scale 0.5.
        RunFor((c.gone - c.stillShown) / 1.5f * 0.5f + 0.5f / c.timeScale);
        EXPECT_FALSE(Shown("Face")) << c.timeScale;
    }
    // The last case leaves time standing still.
    Time::SetTimeScale(1);
}

TEST_F(VanishTest, AHilangDeactivatedBeforeItsTimeStaysUntilItIsStartedAgainWhichNeverHappens) {
    LoadScene(kVanishers);
    RunFor(1);
    // Deactivating at 1 s drops the wait with 0.5 s left. Reactivating neither continues nor
    // restarts it, so the object is still there 5 s later.
    Object("Mist").SetActive(false);
    Object("Mist").SetActive(true);
    RunFor(5);
    EXPECT_TRUE(Shown("Mist"));
}

TEST_F(VanishTest, EachCloseDialogStartsItsOwnWait) {
    LoadScene(kVanishers);
    Frames(1);
    // Calls at 0 s and 0.5 s hide the panel at 1 s and again at 1.5 s; showing it in between makes
    // the second hiding visible.
    Call("Closer", "Lenyap", "CloseDialog");
    RunFor(0.5f);
    Call("Closer", "Lenyap", "CloseDialog");
    RunFor(0.45f);
    EXPECT_TRUE(Shown("Panel"));
    RunFor(0.1f);
    EXPECT_FALSE(Shown("Panel")) << "1 s after the first call";
    Object("Panel").SetActive(true);
    RunFor(0.5f);
    EXPECT_FALSE(Shown("Panel")) << "hidden again 1 s after the second";
}

TEST_F(VanishTest, MunculSetsItsObjectsOnceAndSkipsUnsetOnes) {
    // Ghost starts inactive and Lamp active, so both switches have something to change. Neither
    // sets no references and must raise no error.
    LoadScene(R"({ "objects": [
        { "name": "Ghost", "active": false }, { "name": "Lamp" },
        { "name": "Both", "components": [ { "component": "Muncul", "switchon": { "ref": "Ghost" }, "switchoff": { "ref": "Lamp" } } ] },
        { "name": "Neither", "components": [ { "component": "Muncul" } ] } ] })");
    Frames(1);
    EXPECT_TRUE(Shown("Ghost"));
    EXPECT_FALSE(Shown("Lamp"));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(VanishTest, DialogueSwitchesHideAndShowTheControlsAndTheCharacter) {
    LoadScene(R"({ "objects": [ { "name": "Controls" }, { "name": "Nadia" },
        { "name": "Talk", "components": [ { "component": "Kontrol", "controlsPanel": { "ref": "Controls" } },
            { "component": "Ngilang", "controlsPanel": { "ref": "Controls" }, "NPC": { "ref": "Nadia" } } ] } ] })");
    Frames(1);
    struct Case {
        const char* type;
        const char* op;
        bool controls;
        bool character;
    };
    // The cases run in order on one scene, each starting from what the one before left. Kontrol's
    // CloseDialog brings the controls back, so that AwalDialog has something to hide.
    const Case cases[] = {{"Kontrol", "OpenDialog", false, true},
                          {"Kontrol", "CloseDialog", true, true},
                          {"Ngilang", "AwalDialog", false, true},
                          {"Ngilang", "SelesaiDialog", true, true},
                          {"Ngilang", "CloseDialog", true, false}};
    for (const Case& c : cases) {
        Call("Talk", c.type, c.op);
        EXPECT_EQ(Shown("Controls"), c.controls) << c.type << "." << c.op;
        EXPECT_EQ(Shown("Nadia"), c.character) << c.type << "." << c.op;
    }
}

// The documented step, frame by frame: move, then reverse or count the frame.
struct Bob {
    // The speed carries the direction in its sign, and the wait counts time since the last
    // reversal.
    float speed, duration, wait = 0, offset = 0;
    void Frame(float dt) {
        offset += speed * dt;
        // Tested after the move, so the frame that reverses still travels the old way and adds no
        // time to the wait. With a duration of 0 each frame reverses, and the offset alternates
        // between one step and 0.
        if (wait >= duration) {
            speed = -speed;
            wait = 0;
        } else {
            wait += dt;
        }
    }
};

TEST_F(VanishTest, AnOscillatorFollowsTheDocumentedStepAlongItsOwnAxes) {
    struct Case {
        const char* fields;  // the duration as written
        float duration;
    };
    const Case cases[] = {{"1", 1}, {"0.25", 0.25f}, {"0", 0}};
    std::vector<std::pair<std::string, std::string>> scenes;
    for (const Case& c : cases)
        // Turned a quarter about z: its own up is the world's -x. The scale does not count.
        scenes.push_back({std::string("Bob") + c.fields,
                          R"({ "objects": [ { "name": "Doll", "position": [1, 2, 3],
            "rotation": [0, 0, 90], "scale": [2, 2, 2],
            "components": [ { "component": "UpDownObjectC", "duration": )" +
                              std::string(c.fields) + R"( } ] } ] })"});
    SetScenes(scenes);
    for (const Case& c : cases) {
        Open(std::string("Bob") + c.fields);
        // The scene sets no speed, so 5 has to match the component's default.
        Bob model{5.0f, c.duration};
        float lowest = 0, highest = 0;
        for (int i = 0; i < 200; ++i) {
            Frames(1);
            model.Frame(kDt);
            Vector3 p = Object("Doll").transform().position();
            // Moving up its own axis by the offset lowers the world x by the same amount; if the
            // scale of 2 counted, x would fall twice as fast.
            ASSERT_NEAR(p.x, 1 - model.offset, 1e-3f) << c.duration << " frame " << i;
            ASSERT_NEAR(p.y, 2, 1e-4f);
            ASSERT_NEAR(p.z, 3, 1e-4f);
            lowest = std::min(lowest, model.offset);
            highest = std::max(highest, model.offset);
        }
        // A leg lasts the duration rounded up to frames, plus one frame (one more where the
        // frame times summed in float fall just short of the duration).
        int legFrames = static_cast<int>(std::ceil(c.duration / kDt - 1e-3f)) + 1;
        EXPECT_NEAR(highest - lowest, 5.0f * kDt * static_cast<float>(legFrames),
                    5.0f * kDt + 1e-4f)
            << c.duration;
    }
}

TEST_F(VanishTest, UpDownHilangStopsForGoodOnlyWhenThePlayerEnters) {
    LoadScene(R"({ "objects": [
        { "name": "Head", "components": [ { "component": "SphereCollider", "isTrigger": true }, { "component": "UpDownHilang" } ] },
        { "name": "Cat", "components": [ { "component": "SphereCollider" } ] },
        { "name": "Player", "tag": "Player", "components": [ { "component": "SphereCollider" } ] } ] })");
    // Calls the trigger handler directly with the named object's collider, so the test does not
    // depend on the objects overlapping. The object must have a collider, as the pointer is
    // dereferenced unchecked.
    auto enter = [&](const char* who) {
        auto& bob = Get<UpDownHilang>("Head");
        Collider& c = *Object(who).GetComponent<Collider>();
        world.Guard(&bob, "OnTriggerEnter", [&] { bob.OnTriggerEnter(c); });
    };
    Frames(10);
    enter("Cat");
    float y = Object("Head").transform().position().y;
    Frames(1);
    // The cat's entry must not stop the motion, so the height still changes on the next frame.
    EXPECT_NE(Object("Head").transform().position().y, y);
    enter("Player");
    y = Object("Head").transform().position().y;
    Frames(300);
    EXPECT_EQ(Object("Head").transform().position().y, y);
    auto& bob = Get<UpDownHilang>("Head");
    // The component stops by having its movement on each axis set to zero, not by being switched
    // off.
    EXPECT_EQ(bob.moveX, 0.0f);
    EXPECT_EQ(bob.moveY, 0.0f);
    EXPECT_EQ(bob.moveZ, 0.0f);
}

}  // namespace
}  // namespace sg::test

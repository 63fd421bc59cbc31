// Legacy animation: playing, stopping and queueing clips, layers, wrap modes and keyframes.
#include <functional>
#include <nlohmann/json.hpp>

#include "platform/animation/AnimationTestFixture.h"

namespace sg {
namespace {

// A door leaf that swings from 0 to 90 degrees about Y over one second.
AssetRef<AnimationClip> DoorSwing(WrapMode mode = WrapMode::Once) {
    // The angle grows evenly between the two keys, so the yaw is 90 times the clip time. A test
    // frame is 0.02 s, which puts the door at 45 degrees after 25 frames and at 90 after 50.
    auto c = MakeClip("DoorOpen", 1, mode);
    c->rotationKeys = {{0, Vector3(0, 0, 0)}, {1, Vector3(0, 90, 0)}};
    return c;
}

class AnimationTest : public AnimationFixture {
protected:
    // Built inactive so that the fields are in place when it is enabled, as a scene does.
    Animation& MakeAnimation(std::vector<AssetRef<AnimationClip>> clips,
                             AssetRef<AnimationClip> defaultClip = nullptr,
                             bool playAutomatically = false) {
        GameObject& go = world.CreateGameObject("Door");
        go.SetActive(false);
        Animation& a = go.AddComponent<Animation>();
        a.clips = std::move(clips);
        a.clip = std::move(defaultClip);
        a.playAutomatically = playAutomatically;
        // Enabling happens here. The default clip joins the others and automatic play starts, so
        // fields set after this line would come too late for both.
        go.SetActive(true);
        return a;
    }
    // Reads the local angle, which is what the clip's rotation keys drive.
    float Yaw(const Animation& a) const { return a.transform().localEulerAngles().y; }
};

TEST_F(AnimationTest, PlaySetsIsPlayingAndAOnceClipStopsAtItsEnd) {
    Animation& a = MakeAnimation({MakeClip("Blink", 0.5f), MakeClip("Idle", 1)});
    EXPECT_FALSE(a.isPlaying());
    EXPECT_TRUE(a.Play("Blink"));
    EXPECT_TRUE(a.isPlaying());
    EXPECT_TRUE(a.IsPlaying("Blink"));
    EXPECT_FALSE(a.IsPlaying("Idle"));
    // 24 frames make 0.48 s of a 0.5 s clip, a normalized time of 0.96. The 25th frame reaches the
    // end.
    Frames(24);
    EXPECT_TRUE(a.IsPlaying("Blink"));
    EXPECT_NEAR(a.GetState("Blink")->normalizedTime(), 0.96f, 1e-5);
    Frames(1);
    EXPECT_FALSE(a.isPlaying());
    EXPECT_FLOAT_EQ(a.GetState("Blink")->time, 0);  // rewound
    // The transcript records the start alone; a clip that runs out adds no line.
    EXPECT_EQ(world.transcript().Texts("animation"),
              (std::vector<std::string>{"Door plays Blink"}));
}

TEST_F(AnimationTest, KeyframedDoorClipSwingsOverItsLengthAndHolds) {
    auto swing = DoorSwing();
    // This track ends at 0.5 s, half way through the swing, so one clip has tracks of two lengths.
    swing->positionKeys = {{0, Vector3(1, 0, 0)}, {0.5f, Vector3(1, 0, 2)}};
    Animation& a = MakeAnimation({swing});
    a.Play("DoorOpen");
    Frames(25);
    EXPECT_NEAR(Yaw(a), 45, 1e-3);
    EXPECT_NEAR(a.transform().localPosition().z, 2, 1e-5);  // the shorter track already ended
    Frames(25);
    EXPECT_NEAR(Yaw(a), 90, 1e-3);
    EXPECT_FALSE(a.isPlaying());
    // The clip has ended and its time is rewound, but the pose must not fall back to the first
    // key.
    Frames(50);
    EXPECT_NEAR(Yaw(a), 90, 1e-3);
    EXPECT_NEAR(a.transform().localPosition().x, 1, 1e-6);
}

TEST_F(AnimationTest, ClipWithoutKeysLeavesThePlacementAlone) {
    Animation& a = MakeAnimation({MakeClip("Idle", 1)});
    // A clip with no keys has nothing to write, so these values must survive ten frames of
    // playing.
    a.transform().SetLocalPosition(Vector3(3, 4, 5));
    a.transform().SetLocalEulerAngles(Vector3(0, 30, 0));
    a.Play("Idle");
    Frames(10);
    EXPECT_EQ(a.transform().localPosition(), Vector3(3, 4, 5));
    EXPECT_NEAR(Yaw(a), 30, 1e-3);
}

// One row for each wrap mode: how long to run, and the yaw and playing state expected afterwards.
struct WrapCase {
    const char* label;
    WrapMode mode;
    int frames;
    float yaw;
    bool playing;
};

// Joins the animation fixture with a test parameter, so each WrapCase runs as a separate test in a
// fresh world.
class AnimationWrapTest : public AnimationTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(AnimationWrapTest, WrapModeDecidesWhatHappensAfterTheEnd) {
    const WrapCase& tc = GetParam();
    Animation& a = MakeAnimation({DoorSwing(tc.mode)});
    a.Play("DoorOpen");
    // 75 frames are 1.5 s of a 1 s clip. Once and ClampForever stay on the last key at 90, Loop
    // has wrapped to 0.5 s, and PingPong has run back to 0.5 s, so those two stand at 45.
    Frames(tc.frames);
    EXPECT_NEAR(Yaw(a), tc.yaw, 1e-3);
    EXPECT_EQ(a.isPlaying(), tc.playing);
}

// Once and ClampForever end in the same pose and differ in the playing flag: the clamped clip
// still counts as playing. The labels become parts of test names, so they must be unique and hold
// no spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimationWrapTest,
    ::testing::Values(WrapCase{"OnceStopsOnItsLastKey", WrapMode::Once, 75, 90, false},
                      WrapCase{"DefaultActsAsOnce", WrapMode::Default, 75, 90, false},
                      WrapCase{"LoopWraps", WrapMode::Loop, 75, 45, true},
                      WrapCase{"PingPongComesBack", WrapMode::PingPong, 75, 45, true},
                      WrapCase{"ClampForeverHolds", WrapMode::ClampForever, 75, 90, true}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.label); });

TEST_F(AnimationTest, PlayingAClipAgainDoesNotRewindIt) {
    Animation& a = MakeAnimation({DoorSwing()});
    a.Play("DoorOpen");
    Frames(25);
    a.Play("DoorOpen");
    Frames(1);
    // 25 + 1 frames of 0.02 s make 0.52 s. A rewind by the second Play would leave 0.02.
    EXPECT_NEAR(a.GetState("DoorOpen")->time, 0.52f, 1e-5);
    // The repeated Play is not a new start, so it adds no line to the transcript.
    EXPECT_EQ(world.transcript().Texts("animation").size(), 1u);
}

TEST_F(AnimationTest, PlayStopsTheOthersOfItsLayerOnly) {
    Animation& a =
        MakeAnimation({MakeClip("Walk", 1, WrapMode::Loop), MakeClip("Wave", 1, WrapMode::Loop),
                       MakeClip("Blink", 1, WrapMode::Loop)});
    // Walk and Wave stay together on the default layer. Blink needs its own layer before it is
    // played, or playing it would stop Walk.
    a.GetState("Blink")->layer = 1;
    a.Play("Walk");
    a.Play("Blink");
    Frames(5);
    a.Play("Wave");
    EXPECT_FALSE(a.IsPlaying("Walk"));
    // A clip stopped by another one is rewound as well, not left at 0.1 s.
    EXPECT_FLOAT_EQ(a.GetState("Walk")->time, 0);
    EXPECT_TRUE(a.IsPlaying("Wave"));
    EXPECT_TRUE(a.IsPlaying("Blink"));
}

TEST_F(AnimationTest, HigherLayerPosesLast) {
    auto low = DoorSwing(WrapMode::ClampForever);
    auto high = MakeClip("Shut", 1, WrapMode::ClampForever);
    // A single key holds one pose, a steady yaw of 10, for as long as the clip plays.
    high->rotationKeys = {{0, Vector3(0, 10, 0)}};
    // Shut comes first both in the list and in the order of the Play calls, so neither order can
    // explain why it wins; the layer does.
    Animation& a = MakeAnimation({high, low});
    a.GetState("Shut")->layer = 2;
    a.Play("Shut");
    a.Play("DoorOpen");
    Frames(10);
    // After 0.2 s DoorOpen alone would give a yaw of 18. Shut writes after it and leaves 10.
    EXPECT_NEAR(Yaw(a), 10, 1e-3);
}

TEST_F(AnimationTest, QueueWithPlayNowStartsAtOnceFromTheBeginningAndStopsItsLayer) {
    Animation& a = MakeAnimation({DoorSwing(), MakeClip("Rattle", 2), MakeClip("Creak", 2)});
    // On its own layer Creak must survive the clip changes below. It lasts 2 s, so it does not run
    // out before it is checked.
    a.GetState("Creak")->layer = 1;
    a.Play("Rattle");
    a.Play("Creak");
    a.Play("DoorOpen");  // stops Rattle: same layer
    a.Play("Rattle");
    Frames(25);
    // PlayNow skips the waiting: it stops Rattle, which shares the layer, and hands back the
    // clip's own state.
    AnimationState* s = a.PlayQueued("DoorOpen", QueueMode::PlayNow);
    ASSERT_EQ(s, a.GetState("DoorOpen"));
    EXPECT_TRUE(a.IsPlaying("DoorOpen"));
    EXPECT_FALSE(a.IsPlaying("Rattle"));
    EXPECT_TRUE(a.IsPlaying("Creak"));
    // Played now again while it plays: starts over.
    Frames(10);
    // This differs from Play, which leaves a clip that is already playing where it is.
    a.PlayQueued("DoorOpen", QueueMode::PlayNow);
    EXPECT_FLOAT_EQ(s->time, 0);
    // One full second counted from the restart, so the swing just reaches its end.
    Frames(50);
    EXPECT_NEAR(Yaw(a), 90, 1e-3);
    // Each real start is recorded, the restart of a playing clip included, which is why the last
    // two lines are the same.
    EXPECT_EQ(world.transcript().Texts("animation"),
              (std::vector<std::string>{"Door plays Rattle", "Door plays Creak",
                                        "Door plays DoorOpen", "Door plays Rattle",
                                        "Door plays DoorOpen", "Door plays DoorOpen"}));
}

TEST_F(AnimationTest, QueueWithCompleteOthersWaitsForTheCurrentClip) {
    Animation& a = MakeAnimation({MakeClip("Unlock", 0.5f), DoorSwing()});
    a.Play("Unlock");
    // With no mode given, the queued clip waits for the one that is playing.
    a.PlayQueued("DoorOpen");
    EXPECT_FALSE(a.IsPlaying("DoorOpen"));
    // 0.48 s of the 0.5 s clip: one frame short of the change.
    Frames(24);
    EXPECT_TRUE(a.IsPlaying("Unlock"));
    EXPECT_FALSE(a.IsPlaying("DoorOpen"));
    Frames(1);  // Unlock ends; the queued clip starts in the same step
    EXPECT_FALSE(a.IsPlaying("Unlock"));
    EXPECT_TRUE(a.IsPlaying("DoorOpen"));
    // The step that starts the queued clip does not advance it, so 50 more frames bring it exactly
    // to its end.
    EXPECT_FLOAT_EQ(a.GetState("DoorOpen")->time, 0);
    Frames(50);
    EXPECT_NEAR(Yaw(a), 90, 1e-3);
    EXPECT_EQ(world.transcript().Texts("animation"),
              (std::vector<std::string>{"Door plays Unlock", "Door plays DoorOpen"}));
}

TEST_F(AnimationTest, QueueWithCompleteOthersStartsAtOnceWhenNothingPlays) {
    Animation& a = MakeAnimation({DoorSwing()});
    // There is nothing to wait for, so the clip plays on return from the call, without a frame in
    // between.
    a.PlayQueued("DoorOpen", QueueMode::CompleteOthers);
    EXPECT_TRUE(a.IsPlaying("DoorOpen"));
}

TEST_F(AnimationTest, StopEndsEveryClipAndTheQueueAndKeepsThePose) {
    Animation& a = MakeAnimation({DoorSwing(), MakeClip("Rattle", 0.1f)});
    a.Play("DoorOpen");
    a.PlayQueued("Rattle");
    // Half way through the swing, with Rattle still waiting in the queue.
    Frames(25);
    a.Stop();
    EXPECT_FALSE(a.isPlaying());
    EXPECT_FLOAT_EQ(a.GetState("DoorOpen")->time, 0);
    Frames(10);
    EXPECT_FALSE(a.isPlaying());  // the queued clip went with the stop
    // Stopping rewinds the clip's time but does not write the pose at time 0, so the door stays
    // half open.
    EXPECT_NEAR(Yaw(a), 45, 1e-3);
}

TEST_F(AnimationTest, StopByNameEndsThatClipOnly) {
    Animation& a =
        MakeAnimation({MakeClip("Walk", 1, WrapMode::Loop), MakeClip("Blink", 1, WrapMode::Loop)});
    // Two layers let both clips play together, so the test can stop one and see the other go on.
    a.GetState("Blink")->layer = 1;
    a.Play("Walk");
    a.Play("Blink");
    a.Stop("Walk");
    EXPECT_FALSE(a.IsPlaying("Walk"));
    EXPECT_TRUE(a.IsPlaying("Blink"));
}

TEST_F(AnimationTest, DefaultClipJoinsTheClipsAndPlayPlaysIt) {
    auto swing = DoorSwing();
    // The default clip is passed apart from the list, which holds only Rattle. Enabling adds it,
    // hence a count of 2.
    Animation& a = MakeAnimation({MakeClip("Rattle", 1)}, swing);
    EXPECT_EQ(a.GetClipCount(), 2);
    // Play without a name takes the default clip.
    EXPECT_TRUE(a.Play());
    EXPECT_TRUE(a.IsPlaying("DoorOpen"));
}

TEST_F(AnimationTest, PlayAutomaticallyPlaysTheDefaultClipWhenEnabled) {
    // Automatic play starts when the object is enabled, so the clip already plays before the first
    // frame.
    Animation& on = MakeAnimation({}, DoorSwing(), true);
    EXPECT_TRUE(on.IsPlaying("DoorOpen"));
    Animation& off = MakeAnimation({}, DoorSwing(), false);
    EXPECT_FALSE(off.isPlaying());
    // Disabling stops; enabling again plays it from the start.
    Frames(10);
    // Ten frames have moved the clip to 0.2 s. Disabling stops it, and the time of 0 after
    // enabling shows a fresh start and not a resumed one.
    on.SetEnabled(false);
    EXPECT_FALSE(on.isPlaying());
    on.SetEnabled(true);
    EXPECT_TRUE(on.IsPlaying("DoorOpen"));
    EXPECT_FLOAT_EQ(on.GetState("DoorOpen")->time, 0);
}

// One faulty call with the exact warning it must give. The calls return different types, so each
// is wrapped to give a plain success flag.
struct LegacyBadCase {
    const char* label;
    std::function<bool(Animation&)> call;  // true when the call reported success
    const char* warning;
};

class AnimationBadCallTest : public AnimationTest,
                             public ::testing::WithParamInterface<LegacyBadCase> {};

TEST_P(AnimationBadCallTest, WarnsNamingObjectAndComponentAndPlaysNothing) {
    // Each unusable clip fails for one reason: Flat has no length, and Modern is not marked
    // legacy. Walk is sound, so the component does hold a clip that could play by mistake.
    auto flat = MakeClip("Flat", 0);
    auto modern = MakeClip("Modern", 1);
    modern->legacy = false;
    Animation& a = MakeAnimation({flat, modern, MakeClip("Walk", 1)});
    const LegacyBadCase& tc = GetParam();
    EXPECT_FALSE(tc.call(a));
    // The whole list is compared, so a second warning for the same call would fail too.
    EXPECT_EQ(Warnings(), (std::vector<std::string>{tc.warning}));
    // Gives a clip that was started or queued in spite of the warning time to show itself.
    Frames(3);
    EXPECT_FALSE(a.isPlaying());
    EXPECT_TRUE(world.transcript().Texts("animation").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnimationBadCallTest,
    ::testing::Values(LegacyBadCase{"UnknownClip", [](Animation& a) { return a.Play("DoorOpne"); },
                                    "Animation on 'Door': clip 'DoorOpne' does not exist"},
                      LegacyBadCase{"UnknownQueuedClip",
                                    [](Animation& a) {
                                        // PlayQueued reports failure with a null state, turned
                                        // here into the flag the test checks.
                                        return a.PlayQueued("Run", QueueMode::PlayNow) != nullptr;
                                    },
                                    "Animation on 'Door': clip 'Run' does not exist"},
                      LegacyBadCase{"ClipWithoutLength",
                                    [](Animation& a) { return a.Play("Flat"); },
                                    "Animation on 'Door': clip 'Flat' has no length"},
                      LegacyBadCase{"QueuedClipWithoutLength",
                                    [](Animation& a) { return a.PlayQueued("Flat") != nullptr; },
                                    "Animation on 'Door': clip 'Flat' has no length"},
                      LegacyBadCase{"ClipNotLegacy", [](Animation& a) { return a.Play("Modern"); },
                                    "Animation on 'Door': clip 'Modern' is not a legacy clip"},
                      LegacyBadCase{"NoDefaultClip", [](Animation& a) { return a.Play(); },
                                    "Animation on 'Door': there is no default clip"},
                      LegacyBadCase{"StopUnknownClip",
                                    [](Animation& a) {
                                        // Here the warning is the sign of failure, so the wrapper
                                        // returns false itself to satisfy the shared check.
                                        a.Stop("Gone");
                                        return false;
                                    },
                                    "Animation on 'Door': clip 'Gone' does not exist"}),
    [](const ::testing::TestParamInfo<LegacyBadCase>& info) {
        // The label becomes the last part of the test's name, so a failure names the faulty call.
        return std::string(info.param.label);
    });

TEST_F(AnimationTest, SceneFileDoorOpensByItselfAndShowsInTheDump) {
    // The two assets are named differently: swing has no name field and goes by its asset key,
    // while rattle carries the name DoorRattle. The Animation lists only rattle as a clip; swing
    // comes in as the default.
    const char* scene = R"({
      "assets": {
        "swing": { "asset": "AnimationClip", "length": 1, "wrapMode": "ClampForever",
                   "rotationKeys": [ { "time": 0, "value": [0, 0, 0] }, { "time": 1, "value": [0, 90, 0] } ] },
        "rattle": { "asset": "AnimationClip", "name": "DoorRattle", "length": 0.3 }
      },
      "objects": [ { "name": "Hall", "children": [ { "name": "Door",
        "components": [ { "component": "Animation", "clip": { "asset": "swing" },
                          "clips": [ { "asset": "rattle" } ], "playAutomatically": true } ] } ] } ]
    })";
    ASSERT_TRUE(world.scenes().OpenFromText(scene, "Test"));
    // Checked before the door is looked up, so a mistake in the scene text shows up as its own
    // error.
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
    GameObject* door = world.FindByPath("Hall/Door");
    ASSERT_NE(door, nullptr);
    Animation* a = door->GetComponent<Animation>();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->IsPlaying("swing"));
    // 1.2 s, past the end of the 1 s swing. ClampForever keeps the clip playing, so the dump below
    // can still list it.
    Frames(60);
    EXPECT_NEAR(door->transform().localEulerAngles().y, 90, 1e-3);
    EXPECT_EQ(world.transcript().Texts("animation"),
              (std::vector<std::string>{"Hall/Door plays swing"}));

    nlohmann::json dump;
    world.Dump(dump);
    ASSERT_TRUE(dump.contains("animation"));
    // Entries are keyed by the object's full path, since an object's name alone need not be unique
    // in a scene.
    const auto& entry = dump["animation"]["animations"].at(0);
    EXPECT_EQ(entry["path"], "Hall/Door");
    EXPECT_EQ(entry["playing"], nlohmann::json::array({"swing"}));
    // The clip's own name addresses it.
    EXPECT_TRUE(a->Play("DoorRattle"));
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(AnimationTest, SceneOperationsReachTheAnimation) {
    Animation& a = MakeAnimation({MakeClip("Rattle", 1)}, DoorSwing());
    // Calls by name, as a scene event would make them. A string argument picks the clip, and no
    // argument means the default clip for Play and every clip for Stop.
    EXPECT_TRUE(world.CallOperation(a, "Play", Value::String("Rattle"), true));
    EXPECT_TRUE(a.IsPlaying("Rattle"));
    EXPECT_TRUE(world.CallOperation(a, "Stop", Value::None(), true));
    EXPECT_FALSE(a.isPlaying());
    EXPECT_TRUE(world.CallOperation(a, "Play", Value::None(), true));
    EXPECT_TRUE(a.IsPlaying("DoorOpen"));
}

TEST_F(AnimationTest, PausedTimeHoldsThePose) {
    Animation& a = MakeAnimation({DoorSwing()});
    a.Play("DoorOpen");
    Frames(25);
    // A time scale of 0 lets frames run while game time stands still, so the clip stays at 0.5 s
    // and still counts as playing.
    world.time().timeScale = 0;
    Frames(25);
    EXPECT_NEAR(Yaw(a), 45, 1e-3);
    EXPECT_TRUE(a.isPlaying());
}

TEST_F(AnimationTest, DestroyedAnimatedObjectLeavesTheSystemSafely) {
    // A looping clip does not end by itself, so it is certain to be playing when its object is
    // destroyed.
    Animation& a = MakeAnimation({DoorSwing(WrapMode::Loop)});
    a.Play("DoorOpen");
    Frames(2);
    world.Destroy(&a.gameObject());
    // The animation system steps again after the object is gone, which would touch a dead
    // component if it were still listed.
    Frames(3);
    nlohmann::json dump;
    world.Dump(dump);
    // With no Animation left, the section is missing from the dump altogether and not merely
    // empty.
    EXPECT_FALSE(dump.contains("animation"));
}

}  // namespace
}  // namespace sg

// Sources: playing, ending, pitch, pause, one-shots, sounds at a point, the record of starts.
#include <functional>

#include "platform/audio/AudioTestWorld.h"

namespace sg {
namespace {

using AudioSourceTest = AudioTest;

// Plays clips of known length on audio sources, advances the world in 0.02 s steps and checks when
// each sound ends and where its position stands. A source's own clip has one position, which
// follows scaled time and pitch and can be paused, while one-shots are counted apart and run
// beside it. Each start is also recorded in the world's "sound" transcript and in the dump, so the
// tests can confirm both what sounded and that a refused request left no trace. Clips are assigned
// before Play or activation, because that is when the source looks for one.
TEST_F(AudioSourceTest, PlayLastsTheClipLengthDividedByPitchUnlessLooping) {
    // Each non-looping row stops one frame before the end: 1 s at pitch 2 lasts 0.5 s or 25
    // frames, so it must still play after 24 and have ended after one more.
    struct Case {
        const char* name;
        bool loop;
        float pitch;
        int framesPlaying;  // frames of 0.02 s after which it still plays
    };
    const Case cases[] = {
        {"plain", false, 1, 49},
        {"pitch 2 halves it", false, 2, 24},
        {"pitch 0.5 doubles it", false, 0.5f, 99},
        {"looping", true, 1, 200},
    };
    for (const Case& c : cases) {
        // A new world for each row keeps sources and clock from carrying over, so this loop steps
        // that world directly.
        World fresh;
        AudioSource& s = fresh.CreateGameObject("Radio").AddComponent<AudioSource>();
        s.clip = Clip("song", 1.0f);
        s.loop = c.loop;
        s.pitch = c.pitch;
        s.Play();
        EXPECT_TRUE(s.isPlaying()) << c.name;
        for (int i = 0; i < c.framesPlaying; ++i) fresh.Step(0.02f);
        EXPECT_TRUE(s.isPlaying()) << c.name;
        fresh.Step(0.02f);
        EXPECT_EQ(s.isPlaying(), c.loop) << c.name;
        // A finished source goes back to position 0. The looping one is left out because it is
        // still moving, 0.02 s into its fifth round after 201 frames.
        if (!c.loop) {
            EXPECT_EQ(s.time(), 0.0f) << c.name;
        }
    }
}

TEST_F(AudioSourceTest, LoopingWrapsThePlayPosition) {
    AudioSource& s = Source("Radio", Clip("song", 1.0f));
    s.loop = true;
    s.Play();
    // 60 steps are 1.2 s, which wraps once over the 1 s clip and leaves 0.2.
    Steps(60);
    EXPECT_NEAR(s.time(), 0.2f, 1e-4f);
}

TEST_F(AudioSourceTest, TimeFollowsScaledTime) {
    AudioSource& s = Source("Radio", Clip("song", 10.0f));
    s.Play();
    world.time().timeScale = 0.5f;
    // 10 steps of 0.02 s at half scale advance the clip by 0.1 s; at scale 0 the next ten add
    // nothing.
    Steps(10);
    EXPECT_NEAR(s.time(), 0.1f, 1e-5f);
    world.time().timeScale = 0;
    Steps(10);
    EXPECT_NEAR(s.time(), 0.1f, 1e-5f);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseGoesOn) {
    AudioSource& s = Source("Radio", Clip("song", 1.0f));
    s.Play();
    Steps(10);
    s.Pause();
    // A paused source does not count as playing, so isPaused is what tells it from a stopped one.
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(s.isPaused());
    Steps(100);
    EXPECT_NEAR(s.time(), 0.2f, 1e-5f);
    s.UnPause();
    EXPECT_TRUE(s.isPlaying());
    // The pause came at 0.2 s, so 0.8 s or 40 steps remain; it still plays after 39 and ends on
    // the next. The 100 paused steps do not count.
    Steps(39);
    EXPECT_TRUE(s.isPlaying());
    Steps(1);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, PlayOneShotSoundsOverTheClipWithoutStoppingIt) {
    AudioSource& s = Source("Radio", Clip("song", 5.0f));
    s.Play();
    Steps(5);
    s.PlayOneShot(Clip("click", 0.1f));
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(s.oneShotsPlaying(), 1);
    // The one-shot does not replace the source's clip field.
    EXPECT_EQ(s.clip->name, "song");
    // The click lasts 0.1 s, so five steps end it, while the song has run ten steps in all and
    // stands at 0.2 s.
    Steps(5);
    EXPECT_EQ(s.oneShotsPlaying(), 0) << "the one-shot ends at its own length";
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.2f, 1e-5f) << "the clip's position is untouched";

    s.PlayOneShot(Clip("click", 0.1f));
    s.PlayOneShot(Clip("click", 0.1f));
    EXPECT_EQ(s.oneShotsPlaying(), 2) << "one-shots overlap";
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.oneShotsPlaying(), 0) << "Stop ends the one-shots too";

    // A one-shot on a source that plays nothing else.
    AudioSource& idle = Source("Idle");
    idle.PlayOneShot(Clip("knock", 0.1f));
    // isPlaying speaks only of the source's own clip, so code that waits for a one-shot must look
    // at oneShotsPlaying.
    EXPECT_FALSE(idle.isPlaying());
    EXPECT_EQ(idle.oneShotsPlaying(), 1);
}

TEST_F(AudioSourceTest, PlayClipAtPointUsesATemporaryObjectRemovedWhenTheClipEnds) {
    // The call creates an object of its own at the point, with a fully spatial source, so the
    // caller needs no source and has nothing to clean up.
    AudioSource::PlayClipAtPoint(Clip("bang", 0.5f), Vector3(1, 2, 3), 0.8f);
    GameObject* temp = world.FindByPath("One shot audio");
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(temp->transform().position(), Vector3(1, 2, 3));
    AudioSource* s = temp->GetComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->volume, 0.8f);
    EXPECT_EQ(s->spatialBlend, 1.0f);
    // The raw pointers dangle once the object is removed; the Ref turns false instead and can be
    // tested after that.
    Ref<GameObject> ref(temp);

    // 0.5 s is 25 steps: the object must survive 24 and be gone after the next.
    Steps(24);
    EXPECT_TRUE(ref) << "still sounding";
    Steps(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(world.FindByPath("One shot audio", true), nullptr);
    for (GameObject* go : world.AllObjects()) EXPECT_NE(go->name, "One shot audio");
    // The entry gives the point with two decimals, not the name of the temporary object.
    EXPECT_EQ(world.transcript().Texts("sound"),
              std::vector<std::string>{"bang at (1.00, 2.00, 3.00)"});
}

TEST_F(AudioSourceTest, EveryStartIsInTheTranscriptAndTheDump) {
    ASSERT_TRUE(world.scenes().OpenFromText(R"({
      "assets": { "theme": { "asset": "AudioClip", "length": 30 }, "step": { "asset": "AudioClip", "length": 0.3 } },
      "objects": [
        { "name": "House", "children": [
          { "name": "Music", "position": [0, 1, 0], "components": [{ "component": "AudioSource", "clip": { "asset": "theme" }, "loop": true, "volume": 0.5 }] } ] },
        { "name": "Door", "position": [4, 0, 0], "components": [{ "component": "AudioSource", "clip": { "asset": "step" }, "playOnAwake": false, "pitch": 1.5 }] }
      ]
    })",
                                            "T"));
    AudioSource* door = world.FindByPath("Door")->GetComponent<AudioSource>();
    // Moves the clock to 0.02 s, so that the sounds started below carry a later time than the
    // music, which started by itself at 0.
    Steps(1);
    door->Play();
    door->PlayOneShot(door->clip);
    // The step clip lasts 0.3 s, so the temporary object is still there when the dump is taken one
    // step later.
    AudioSource::PlayClipAtPoint(door->clip, Vector3(0, 0, -2));
    Steps(1);

    EXPECT_EQ(audio().soundsStarted(), 4);
    EXPECT_EQ(world.transcript().Texts("sound"),
              (std::vector<std::string>{"House/Music plays theme", "Door plays step",
                                        "Door plays step", "step at (0.00, 0.00, -2.00)"}));

    nlohmann::json d;
    world.Dump(d);
    const auto& played = d.at("audio").at("played");
    ASSERT_EQ(played.size(), 4u);
    EXPECT_EQ(played[0].at("clip"), "theme");
    EXPECT_EQ(played[0].at("source"), "House/Music");
    EXPECT_EQ(played[0].at("position"), nlohmann::json::array({0.0f, 1.0f, 0.0f}));
    EXPECT_EQ(played[0].at("time"), 0.0);
    EXPECT_EQ(played[1].at("source"), "Door");
    // The step is a float and the recorded time is read as a double, so the two are compared with
    // a tolerance.
    EXPECT_NEAR(played[1].at("time").get<double>(), 0.02, 1e-6);
    // A sound at a point has no source to name, so the field is null and the position says where
    // it was.
    EXPECT_TRUE(played[3].at("source").is_null());
    EXPECT_EQ(played[3].at("position"), nlohmann::json::array({0.0f, 0.0f, -2.0f}));

    const auto& sources = d.at("audio").at("sources");
    ASSERT_EQ(sources.size(), 3u) << "the two scene sources and the one-shot object";
    EXPECT_EQ(sources[0].at("path"), "House/Music");
    EXPECT_EQ(sources[0].at("clip"), "theme");
    EXPECT_EQ(sources[0].at("isPlaying"), true);
    EXPECT_EQ(sources[0].at("loop"), true);
    EXPECT_EQ(sources[0].at("volume"), 0.5f);
    EXPECT_EQ(sources[1].at("pitch"), 1.5f);
}

// A source without a clip is still listed, with a null clip, and "played" is present as an empty
// array, so readers of the dump need not test for missing keys.
TEST_F(AudioSourceTest, DumpHasAnEmptyAudioSectionWithoutSound) {
    world.CreateGameObject("Silent").AddComponent<AudioSource>();
    nlohmann::json d;
    world.Dump(d);
    ASSERT_EQ(d.at("audio").at("sources").size(), 1u);
    EXPECT_TRUE(d.at("audio").at("sources")[0].at("clip").is_null());
    EXPECT_EQ(d.at("audio").at("sources")[0].at("isPlaying"), false);
    EXPECT_TRUE(d.at("audio").at("played").empty());
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysOnEnableAndDisablingStops) {
    GameObject& go = world.CreateGameObject("Speaker");
    // Keeps the source from being enabled before its clip is set; activation then starts it
    // through playOnAwake.
    go.SetActive(false);
    AudioSource& s = go.AddComponent<AudioSource>();
    s.clip = Clip("hum", 2.0f);
    EXPECT_FALSE(s.isPlaying());
    go.SetActive(true);
    EXPECT_TRUE(s.isPlaying());
    Steps(5);
    s.SetEnabled(false);
    EXPECT_FALSE(s.isPlaying());
    // With playOnAwake off, enabling the source again starts nothing, and the count of started
    // sounds stays at 1.
    s.playOnAwake = false;
    s.SetEnabled(true);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(audio().soundsStarted(), 1);
}

TEST_F(AudioSourceTest, UnplayableRequestsWarnNamingTheSourceAndChangeNothing) {
    struct Case {
        const char* name;
        std::function<void(AudioSource&)> act;
        std::string warning;
    };
    const Case cases[] = {
        {"no length",
         [](AudioSource& s) {
             // A length of 0 and the -1 used further down are both treated as no length.
             s.clip = Clip("silent", 0);
             s.Play();
         },
         "AudioSource on 'Box': clip 'silent' has no length; Play does nothing"},
        {"no clip",
         [](AudioSource& s) {
             s.clip = nullptr;
             s.Play();
         },
         "AudioSource on 'Box': Play without a clip does nothing"},
        {"one-shot without length", [](AudioSource& s) { s.PlayOneShot(Clip("silent", -1)); },
         "AudioSource on 'Box': clip 'silent' has no length; PlayOneShot does nothing"},
        {"disabled",
         [](AudioSource& s) {
             s.SetEnabled(false);
             s.clip = Clip("song", 1);
             s.Play();
         },
         "AudioSource on 'Box': Play on a disabled source or an inactive object does nothing"},
    };
    for (const Case& c : cases) {
        World fresh;
        AudioSource& s = fresh.CreateGameObject("Box").AddComponent<AudioSource>();
        // The capture begins after the source is made and before the act, so the single expected
        // warning can only come from the request or the step after it.
        ScopedLogCapture log;
        c.act(s);
        fresh.Step(0.02f);
        EXPECT_EQ(log.Texts(LogLevel::Warning), std::vector<std::string>{c.warning}) << c.name;
        EXPECT_FALSE(s.isPlaying()) << c.name;
        EXPECT_EQ(s.oneShotsPlaying(), 0) << c.name;
        EXPECT_TRUE(fresh.transcript().Texts("sound").empty()) << c.name;
    }

    // A clip without a length does not interrupt what already plays.
    AudioSource& s = Source("Radio", Clip("song", 1));
    s.Play();
    Steps(5);
    ScopedLogCapture log;
    // Changing the clip field does not touch the sound already running. The refused Play must
    // leave the song at 0.1 s, or five steps in.
    s.clip = Clip("broken", 0);
    s.Play();
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.1f, 1e-5f) << "the failed Play did not restart it";

    AudioSource::PlayClipAtPoint(Clip("broken", 0), Vector3::zero);
    // The length is checked before anything is created, so no temporary object is left behind.
    EXPECT_EQ(world.FindByPath("One shot audio"), nullptr);
    EXPECT_EQ(log.Texts(LogLevel::Warning).back(),
              "AudioSource.PlayClipAtPoint: clip 'broken' has no length; nothing is played");
    // Only the song on the Radio counts here; the table above ran in worlds of its own.
    EXPECT_EQ(audio().soundsStarted(), 1);
}

TEST_F(AudioSourceTest, ClipWithSamplesOnlyPlaysForTheirDuration) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "beep";
    clip->frequency = 100;
    // No length is set, so the duration comes from the samples: 50 at 100 per second are 0.5 s, or
    // 25 steps.
    clip->data.assign(50, 0.5f);
    EXPECT_EQ(clip->samples(), 50);
    EXPECT_FLOAT_EQ(clip->playLength(), 0.5f);
    AudioSource& s = Source("Beeper", clip);
    s.Play();
    Steps(24);
    EXPECT_TRUE(s.isPlaying());
    Steps(1);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, NegativePitchWarnsOnceAndKeepsTheLastGoodPitch) {
    AudioSource& s = Source("Radio", Clip("song", 10));
    s.pitch = 2;
    s.Play();
    Steps(5);
    ScopedLogCapture log;
    // The bad value is refused and the source goes on at 2: 0.2 s from the first five steps plus
    // 0.2 s from the next five give 0.4. The pitch stays at -1 through all five steps, yet only
    // one warning may appear.
    s.pitch = -1;
    Steps(5);
    EXPECT_NEAR(s.time(), 0.4f, 1e-5f);
    EXPECT_EQ(
        log.Texts(LogLevel::Warning),
        std::vector<std::string>{"AudioSource on 'Radio': pitch -1 is not 0 or more; keeping 2"});
}

}  // namespace
}  // namespace sg

// The microphone bar display and the display-less capture: bar layout, heights, the window at
// the start of a capture, pause and resume, and no microphone at all.
#include <cmath>

#include "audio/MicrophoneInput.h"
#include "audio/RegisterGameAudio.h"
#include "audio/WaveformVisualizer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Microphone.h"
#include "platform/ui/RectTransform.h"
#include "support/WorldTest.h"

namespace sg::test {
namespace {

// The tests choose what the simulated microphone hears, load a scene with a display or a bare
// capture, run frames, and compare the result with values worked out here. Hear comes before the
// scene is loaded, so the capture starts with the chosen source. Heights and Size read the bars
// back from their RectTransforms, and ToneHeight computes what a bar should show for a given
// capture sample. The fixture for the bare capture derives from the display's fixture to share
// Hear.
constexpr double kPi = 3.14159265358979323846;

class WaveformVisualizerTest : public WorldTest {
protected:
    WaveformVisualizerTest() : WorldTest({RegisterGameAudio}) {}

    // ToneHeight is fixed at 440 Hz, so a test that compares bars with it has to keep this default
    // frequency.
    void Hear(MicSourceKind kind, float hz = 440) {
        world.Service<AudioSystem>().SetMicrophoneSource(kind, hz);
    }

    // A display of `sampleSize` bars at (100, 0, 0); each bar template sits at (1, 2, 3).
    void Build(int sampleSize, float multiplier = 100) {
        LoadScene(DisplayScene(sampleSize, multiplier));
    }
    // The text is kept apart from the loading so that one test can register two scenes together.
    // The template's 7 by 7 size differs from the width of 10 that the display writes, which makes
    // an untouched bar easy to tell from an updated one.
    static std::string DisplayScene(int sampleSize, float multiplier = 100) {
        return (R"({
          "templates": { "Bar": { "name": "Bar", "position": [1, 2, 3],
                                  "components": [ { "component": "RectTransform", "sizeDelta": [7, 7] } ] } },
          "objects": [ { "name": "Screen", "position": [100, 0, 0], "components": [
            { "component": "RectTransform" },
            { "component": "WaveformVisualizer", "barPrefab": { "template": "Bar" },
              "sampleSize": )" +
                std::to_string(sampleSize) + R"(, "heightMultiplier": )" +
                std::to_string(multiplier) + R"( } ] } ] })");
    }
    WaveformVisualizer& Display() { return Get<WaveformVisualizer>("Screen"); }
    Vector2 Size(int bar) {
        // The checked access throws on a bar that does not exist, so a display with too few bars
        // fails the test instead of reading past the end.
        return Display()
            .bars.at(static_cast<size_t>(bar))
            ->GetComponent<RectTransform>()
            ->sizeDelta;
    }
    // The heights are copied out, so a test can keep them and compare after more frames have moved
    // the bars.
    std::vector<float> Heights() {
        std::vector<float> out;
        for (size_t i = 0; i < Display().bars.size(); ++i)
            out.push_back(Size(static_cast<int>(i)).y);
        return out;
    }
    // Capture sample `index` of a 440 Hz tone, as a bar height with multiplier 100.
    static float ToneHeight(long index) {
        // One wave takes 44100 / 440, about 100.2 samples. Sample 25 is near the crest and gives
        // almost 100; sample 75 is near the trough, about -100, and becomes 0 in the next line.
        double v = std::sin(2 * kPi * 440.0 * static_cast<double>(index) / 44100.0) * 100.0;
        return v > 0 ? static_cast<float>(std::min(v, 500.0)) : 0.0f;
    }
};

TEST_F(WaveformVisualizerTest, BarsAreSpawnedUnderTheDisplayTwentyUnitsApart) {
    Hear(MicSourceKind::Silence);
    Build(4);
    Frames(1);
    // The loop below indexes four bars and four children, so a wrong count must end the test here.
    ASSERT_EQ(Display().bars.size(), 4u);
    ASSERT_EQ(Object("Screen").transform().childCount(), 4);
    for (int i = 0; i < 4; ++i) {
        GameObject& bar = *Display().bars[static_cast<size_t>(i)];
        EXPECT_EQ(bar.transform().parent(), &Object("Screen").transform());
        // Bar 3 is therefore at 60. The offset goes into anchoredPosition alone; the transform's
        // local position is checked separately and stays the same for all four bars.
        EXPECT_EQ(bar.GetComponent<RectTransform>()->anchoredPosition, Vector2(20.0f * i, 0))
            << "bar " << i;
        // The copy keeps its template's local placement under the display.
        EXPECT_EQ(bar.transform().localPosition(), Vector3(1, 2, 3));
        // The display stands at x = 100 and the template at x = 1, which gives 101. A copy placed
        // in world space would end up at 1.
        EXPECT_EQ(bar.transform().position(), Vector3(101, 2, 3));
        EXPECT_EQ(Size(i), Vector2(10, 0)) << "silence";
    }
    EXPECT_TRUE(Display().microphoneClip);
    EXPECT_TRUE(Microphone::IsRecording(""));
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(WaveformVisualizerTest,
       BarHeightsAreTheSampleTimesTheMultiplierClampedToZeroAndFiveHundred) {
    struct Case {
        float multiplier;
        float sample;
        float height;
    } cases[] = {
        {100, 0, 0},       {100, 1, 100},  {100, 0.25f, 25},  {100, -0.5f, 0}, {100, -1, 0},
        {1000, 0.6f, 500}, {1000, 1, 500}, {1000, 0.3f, 300}, {0, 1, 0},
    };
    // Without a microphone the display never writes the bars by itself, so the sizes below come
    // only from the direct UpdateBars calls.
    Hear(MicSourceKind::None);
    Build(1);
    Frames(1);
    for (const Case& c : cases) {
        Display().heightMultiplier = c.multiplier;
        // With multiplier 1000 a sample of 0.6 gives 600 and is cut to 500; with 100 a sample of
        // -0.5 gives -50 and is raised to 0. The width is 10 in every case.
        Display().UpdateBars({c.sample});
        EXPECT_EQ(Size(0), Vector2(10, c.height)) << "sample " << c.sample << " × " << c.multiplier;
    }
}

TEST_F(WaveformVisualizerTest, ZeroOrNegativeSampleSizeMakesNoBarsAndReadsNothing) {
    // Scene files are read once per run: one build holds both cases.
    SetScenes({{"Zero", DisplayScene(0)}, {"Negative", DisplayScene(-5)}});
    Hear(MicSourceKind::Tone);
    for (int size : {0, -5}) {
        Open(size == 0 ? "Zero" : "Negative");
        // The size from the scene must arrive unchanged. If loading corrected -5 to something
        // else, the negative case would no longer be tested.
        ASSERT_EQ(Display().sampleSize, size);
        Frames(3);
        EXPECT_TRUE(Display().bars.empty()) << size;
        EXPECT_EQ(Object("Screen").transform().childCount(), 0) << size;
        EXPECT_TRUE(Display().microphoneClip) << "the capture still runs";
        EXPECT_TRUE(Errors().empty());
        EXPECT_TRUE(Warnings().empty());
    }
}

TEST_F(WaveformVisualizerTest, BarsFollowTheNewestWindowOfATone) {
    Hear(MicSourceKind::Tone, 440);
    Build(256);
    Frames(20);
    // The position is read with no frame between it and the bars, so both describe the same
    // moment. It must exceed 256, or the window would reach back before the first sample.
    int position = Microphone::GetPosition("");
    ASSERT_GT(position, 256);
    std::vector<float> heights = Heights();
    float tallest = 0;
    for (int i = 0; i < 256; ++i) {
        // The last bar shows the newest sample. The capture stands at 0 after the first frame and
        // gains 735 per frame, so after 20 frames it is at 13965: bar 0 shows sample 13709 and bar
        // 255 shows 13964.
        EXPECT_NEAR(heights[static_cast<size_t>(i)], ToneHeight(position - 256 + i), 0.01f)
            << "bar " << i;
        tallest = std::max(tallest, heights[static_cast<size_t>(i)]);
    }
    // A window of 256 samples holds more than two full waves, so at least one crest must be in it.
    // This keeps the comparison above from passing on silence.
    EXPECT_GT(tallest, 99.0f);
    Frames(1);
    // One frame is 735 samples, or seven and a third waves. Because that is not a whole number of
    // waves, the picture has to change.
    EXPECT_NE(Heights(), heights) << "the window moves on with the capture";
}

TEST_F(WaveformVisualizerTest, WindowBeforeTheStartOfTheCaptureWrapsToTheSilentEndOfTheRing) {
    // The clip reader wraps a window that starts before sample 0 round to the end of the
    // 10-second ring, which a fresh capture has not written yet: those bars read silence.
    Hear(MicSourceKind::Tone, 440);
    Build(1000);
    Frames(1);  // the capture starts this frame: nothing written, every bar at 0
    EXPECT_EQ(Microphone::GetPosition(""), 0);
    // The display already draws on the frame that starts the capture, when its whole window lies
    // before sample 0.
    for (float h : Heights()) ASSERT_EQ(h, 0.0f);
    Frames(1);
    int position = Microphone::GetPosition("");
    ASSERT_EQ(position, 735);  // 1/60 s at 44100
    std::vector<float> heights = Heights();
    // The window starts at 735 - 1000 = -265, so the first 265 bars fall on the unwritten end of
    // the ring.
    for (int i = 0; i < 1000 - position; ++i)
        ASSERT_EQ(heights[static_cast<size_t>(i)], 0.0f) << "bar " << i;
    // Bar 265 shows sample 0 and bar 999 shows sample 734, the newest one.
    for (int i = 1000 - position; i < 1000; ++i)
        ASSERT_NEAR(heights[static_cast<size_t>(i)], ToneHeight(i - (1000 - position)), 0.01f)
            << "bar " << i;
}

TEST_F(WaveformVisualizerTest, PauseEndsTheCaptureAndResumeDoesNotRestartIt) {
    Hear(MicSourceKind::Tone, 440);
    Build(256);
    Frames(30);
    ASSERT_TRUE(Microphone::IsRecording(""));
    world.SetPaused(true);
    // No frame runs between the pause and this check, so the capture has to end within the pause
    // call itself.
    EXPECT_FALSE(Microphone::IsRecording(""));
    Frames(5);
    world.SetPaused(false);
    Frames(2);
    EXPECT_FALSE(Microphone::IsRecording("")) << "not restarted on resume";
    // A single pair of entries also proves that there was no short restart between the frames.
    EXPECT_EQ(world.transcript().Texts("microphone"),
              (std::vector<std::string>{"Screen listens to Microphone", "Screen stops listening"}));
    EXPECT_TRUE(Display().microphoneClip) << "the ended clip is still read";
    // The position of an ended capture reads 0, so the window is the ring's end: silent here,
    // since less than 10 s was captured. The bars stay put while the tone goes on.
    std::vector<float> frozen = Heights();
    // With the position at 0 the window covers samples 440744 to 440999 of the ring, and half a
    // second of capture never got that far.
    for (float h : frozen) EXPECT_EQ(h, 0.0f);
    Frames(30);
    EXPECT_EQ(Heights(), frozen);
}

TEST_F(WaveformVisualizerTest, DestroyingTheDisplayEndsTheCapture) {
    Hear(MicSourceKind::Tone, 440);
    Build(8);
    Frames(2);
    ASSERT_TRUE(Microphone::IsRecording(""));
    Destroy(Object("Screen"));
    // The check comes one frame after Destroy, so the test does not demand that the capture ends
    // inside the call itself.
    Frames(1);
    EXPECT_FALSE(Microphone::IsRecording(""));
}

TEST_F(WaveformVisualizerTest, WithoutAMicrophoneTheBarsAreMadeAndNeverMove) {
    Hear(MicSourceKind::None);
    Build(3);
    Frames(10);
    ASSERT_EQ(Display().bars.size(), 3u);
    EXPECT_FALSE(Display().microphoneClip);
    // The display writes a size only when it has samples to show. Without a device even the width
    // of 10 is never applied.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Size(i), Vector2(7, 7)) << "the template's own size";
    EXPECT_TRUE(log.entries.empty()) << "nothing is logged";
}

TEST_F(WaveformVisualizerTest, AnUnsetBarTemplateIsReportedOnceAndNothingBreaks) {
    Hear(MicSourceKind::Tone);
    LoadScene(
        R"({ "objects": [ { "name": "Screen", "components": [ { "component": "WaveformVisualizer" } ] } ] })");
    Frames(5);
    // Five frames and one entry: the warning must not be repeated on every update.
    EXPECT_EQ(Warnings(),
              std::vector<std::string>{
                  "WaveformVisualizer on 'Screen': barPrefab is unset; no bars are made"});
    EXPECT_TRUE(Errors().empty());
}

// ---- the capture without a display ----

class MicrophoneInputTest : public WaveformVisualizerTest {
protected:
    MicrophoneInput& Input() { return Get<MicrophoneInput>("Mic"); }
    // The object carries no display, so whatever the capture does here does not depend on bars.
    void BuildInput() {
        LoadScene(
            R"({ "objects": [ { "name": "Mic", "components": [ { "component": "MicrophoneInput" } ] } ] })");
    }
};

TEST_F(MicrophoneInputTest, CapturesTheFirstDeviceForTenSecondsInALoop) {
    Hear(MicSourceKind::Tone);
    BuildInput();
    Frames(2);
    ASSERT_TRUE(Input().microphoneClip);
    // Ten seconds at 44100 samples each make 441000.
    EXPECT_EQ(Input().microphoneClip->samples(), 441000);
    EXPECT_EQ(Input().microphoneClip->frequency, MicrophoneInput::sampleRate);
    EXPECT_TRUE(Microphone::IsRecording(""));
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(MicrophoneInputTest, WithoutADeviceItWarnsOnce) {
    Hear(MicSourceKind::None);
    BuildInput();
    Frames(3);
    EXPECT_FALSE(Input().microphoneClip);
    // The display stays silent when there is no device, but this component says so, and just once
    // over three frames.
    EXPECT_EQ(Warnings(), std::vector<std::string>{"No microphone found."});
    EXPECT_TRUE(world.transcript().Texts("microphone").empty());
    world.SetPaused(true);  // ending without a device does nothing
    Destroy(Object("Mic"));
    Frames(1);
    EXPECT_EQ(Warnings().size(), 1u);
}

TEST_F(MicrophoneInputTest, PauseAndDestructionEndTheCapture) {
    Hear(MicSourceKind::Tone);
    BuildInput();
    Frames(2);
    world.SetPaused(true);
    // As with the display, the capture ends in the pause call, and the frames after the resume
    // below do not bring it back.
    EXPECT_FALSE(Microphone::IsRecording(""));
    world.SetPaused(false);
    Frames(2);
    EXPECT_FALSE(Microphone::IsRecording(""));
    EXPECT_TRUE(Input().microphoneClip);

    // A fresh capture (another behaviour's) ends when this one is destroyed.
    ASSERT_TRUE(Microphone::Start("", true, 10, 44100));
    Destroy(Object("Mic"));
    Frames(1);
    EXPECT_FALSE(Microphone::IsRecording(""));
}

}  // namespace
}  // namespace sg::test

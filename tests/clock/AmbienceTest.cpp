// Day and night looks from the Time key, and the dusk transition.
#include "clock/ClockWorld.h"
#include "clock/FogAndSkyboxTransition.h"
#include "platform/rendering/RenderState.h"

namespace sg::test {
namespace {

// The tests write preference keys, load a scene with a single object, run frames and read fog,
// ambient light and sky from the shared render settings. The first half covers the components that
// pick a day or night look from the Time key, and the linear fog distance taken from QualityLevel.
// The second half drives the timed transition with chosen frame lengths, so that its progress can
// be worked out by hand. In both halves the keys are set before the scene is opened.
const char* kSkies =
    R"("assets": { "sky_day": { "asset": "Material", "shaderName": "Skybox/Procedural" },
                                   "sky_night": { "asset": "Material", "shaderName": "Skybox/Procedural" } },)";

// The pieces are joined as plain text: render has to end with its own comma, as kSkies does, while
// components must not.
std::string Scene(const std::string& components, const std::string& render = "") {
    return std::string("{ ") + kSkies + render +
           R"( "objects": [ { "name": "Look", "components": [ )" + components + " ] } ] }";
}

// The day and night colours differ from each other and from white and black, so a check can tell
// which field or default a value came from.
const char* kChangers =
    R"({ "component": "FogColorChanger", "dayFogColor": [0.9, 0.8, 0.7, 1], "nightFogColor": [0.1, 0.1, 0.3, 1] },
    { "component": "SkyboxChanger", "daySkybox": { "asset": "sky_day" }, "nightSkybox": { "asset": "sky_night" } })";

TEST_F(ClockTest, WithoutTheTimeKeyTheDefaultsGiveAWhiteDay) {
    // The two colour changers get no fields at all, so the white checked below is their built-in
    // day colour.
    LoadScene(Scene(R"({ "component": "FogColorChanger" }, { "component": "LightingColorChanger" },
        { "component": "SkyboxChanger", "daySkybox": { "asset": "sky_day" }, "nightSkybox": { "asset": "sky_night" } })"));
    Frames(1);
    RenderState& r = RenderSettings::Get();
    EXPECT_EQ(r.fogColor, Color(1, 1, 1, 1));
    EXPECT_EQ(r.ambientLight, Color(1, 1, 1, 1));
    ASSERT_TRUE(r.skybox);
    EXPECT_EQ(r.skybox->name, "sky_day");
}

TEST_F(ClockTest, AtNightTheFogIsBlackWhileTheAmbientLightTakesTheNightFogColour) {
    PlayerPrefs::SetInt("Time", 1);
    LoadScene(Scene(kChangers));
    Frames(1);
    RenderState& r = RenderSettings::Get();
    EXPECT_EQ(r.fogColor, Color(0, 0, 0, 1));
    // There is no LightingColorChanger in this scene, so the ambient light can only come from the
    // fog changer's night colour.
    EXPECT_EQ(r.ambientLight, Color(0.1f, 0.1f, 0.3f, 1));
    EXPECT_EQ(r.skybox->name, "sky_night");
    EXPECT_EQ(world.transcript().Texts("ambience"),
              (std::vector<std::string>{"night fog", "night sky 'sky_night'"}));
}

TEST_F(ClockTest, WaktuChoosesWhichValueIsNight) {
    PlayerPrefs::SetInt("Time", 1);
    // With waktu at 2, a Time of 1 counts as day, although it means night for the components in
    // the test above.
    LoadScene(Scene(R"({ "component": "LightingColorChanger", "waktu": 2 })"));
    Frames(1);
    EXPECT_EQ(RenderSettings::Get().ambientLight, Color(1, 1, 1, 1));
    PlayerPrefs::SetInt("Time", 2);
    // Opening the scene again makes the component start afresh under the new key value.
    Open("Test");
    Frames(1);
    EXPECT_EQ(RenderSettings::Get().ambientLight, Color(0.5f, 0.5f, 0.5f, 1));
}

struct DistanceCase {
    const char* mode;
    int quality;  // < 0: missing
    float distance;
};

class FogDistanceTable : public ClockTest, public ::testing::WithParamInterface<DistanceCase> {};

TEST_P(FogDistanceTable, ALinearFogTakesItsEndFromTheQuality) {
    const DistanceCase& c = GetParam();
    PlayerPrefs::SetInt("Time", 1);
    // A negative quality leaves the key unset. That row expects 30, the same as quality 0, so a
    // missing key behaves like 0.
    if (c.quality >= 0) PlayerPrefs::SetInt("QualityLevel", c.quality);
    // The scene's own distance of 300 matches none of the values set by quality, so a 300 in the
    // table means the fog was left alone. That holds for quality 2 and for both exponential modes.
    LoadScene(Scene(R"({ "component": "FogColorChanger" })",
                    std::string(R"( "render": { "fog": true, "fogMode": ")") + c.mode +
                        R"(", "fogEndDistance": 300 },)"));
    Frames(1);
    EXPECT_EQ(RenderSettings::Get().fogEndDistance, c.distance);
}

INSTANTIATE_TEST_SUITE_P(
    Quality, FogDistanceTable,
    ::testing::Values(DistanceCase{"Linear", 1, 15}, DistanceCase{"Linear", 0, 30},
                      DistanceCase{"Linear", -1, 30}, DistanceCase{"Linear", 4, 50},
                      DistanceCase{"Linear", 2, 300}, DistanceCase{"Exponential", 1, 300},
                      DistanceCase{"ExponentialSquared", 4, 300}));

class TransitionTest : public ClockTest {
protected:
    // Extra fields must begin with a comma, because they follow endFogColor directly. Red falls
    // from 1 to 0 and blue rises from 0 to 1 while green stays at 0.5, so the blend can be read
    // from either channel.
    void Build(const std::string& fields) {
        LoadScene(Scene(
            R"({ "component": "FogAndSkyboxTransition", "startSkybox": { "asset": "sky_day" }, "endSkybox": { "asset": "sky_night" },
            "startFogColor": [1, 0.5, 0, 1], "endFogColor": [0, 0.5, 1, 1] )" +
            fields + " }"));
    }
    // The name stands in for a missing skybox, so a test fails with a readable text instead of
    // following a null reference.
    std::string Sky() {
        return RenderSettings::Get().skybox ? RenderSettings::Get().skybox->name : "(none)";
    }
};

TEST_F(TransitionTest, TheSkySwapsHalfWayAndTheFogEndsExactlyOnTheEndColour) {
    Build(R"(, "transitionDuration": 1)");
    // The first frame starts the transition and makes its first step.
    Frames(1, 0.1f);
    RenderState& r = RenderSettings::Get();
    EXPECT_TRUE(r.fog);
    EXPECT_EQ(Sky(), "sky_day");
    Frames(3, 0.1f);  // progress 0.4
    EXPECT_EQ(Sky(), "sky_day");
    // At progress 0.4 red is 1 - 0.4 = 0.6 and blue is 0.4. The tolerance allows for rounding in
    // the four added steps.
    EXPECT_NEAR(r.fogColor.r, 0.6f, 1e-4);
    EXPECT_NEAR(r.fogColor.b, 0.4f, 1e-4);
    Frames(1, 0.1f);  // 0.5
    EXPECT_EQ(Sky(), "sky_night");
    Frames(5, 0.1f);  // 1.0
    // Ten added steps of 0.1f need not sum to exactly 1, yet the final colour must match without
    // any tolerance.
    EXPECT_EQ(r.fogColor, Color(0, 0.5f, 1, 1));
    r.fogColor = Color::white;  // nothing more is written once the progress has reached 1
    Frames(5, 0.1f);
    EXPECT_EQ(r.fogColor, Color::white);
    // One entry shows that the sky is swapped once and not set again on each frame past the half.
    EXPECT_EQ(world.transcript().Texts("ambience"),
              std::vector<std::string>{"sky turns to 'sky_night'"});
}

TEST_F(TransitionTest, WithTheDefaultsTheSkySwapsAfterFiveSecondsAndTheFogStopsAfterTen) {
    Build("");
    // The default duration is ten seconds. The three runs stop at 4.9, 5.1 and 10.1 seconds, just
    // before the swap, just after it and just past the end.
    RunFor(4.9f);
    EXPECT_EQ(Sky(), "sky_day");
    RunFor(0.2f);
    EXPECT_EQ(Sky(), "sky_night");
    RunFor(5.0f);
    EXPECT_GE(Get<FogAndSkyboxTransition>("Look").transitionProgress, 1.0f);
    EXPECT_EQ(RenderSettings::Get().fogColor, Color(0, 0.5f, 1, 1));
}

struct EndCase {
    const char* name;
    const char* fields;
    const char* sky;
    Color fog;
};

class TransitionEndTable : public TransitionTest, public ::testing::WithParamInterface<EndCase> {};

// A progress already at its end keeps the start look; no duration finishes at once, without
// letting infinity or NaN into the fog colour.
TEST_P(TransitionEndTable, EndsWithoutASteppedBlend) {
    Build(GetParam().fields);
    Frames(1);
    // With a zero duration this step would be 0 / 0, which is NaN, while the step before it would
    // divide a positive time by zero and give infinity.
    Frames(1, 0);  // a paused frame: a zero step
    Frames(1);
    RenderState& r = RenderSettings::Get();
    EXPECT_EQ(Sky(), GetParam().sky);
    EXPECT_EQ(r.fogColor, GetParam().fog);
    // The test asks for at least 1, not exactly 1, because one row starts with a progress of 3.
    EXPECT_GE(Get<FogAndSkyboxTransition>("Look").transitionProgress, 1.0f);
}

// The lambda makes each row's name part of the test's name, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Ends, TransitionEndTable,
    ::testing::Values(
        EndCase{"AlreadyDone", R"(, "transitionProgress": 1)", "sky_day", Color(1, 0.5f, 0, 1)},
        EndCase{"PastTheEnd", R"(, "transitionProgress": 3)", "sky_day", Color(1, 0.5f, 0, 1)},
        EndCase{"ZeroDuration", R"(, "transitionDuration": 0)", "sky_night", Color(0, 0.5f, 1, 1)},
        EndCase{"NegativeDuration", R"(, "transitionDuration": -2)", "sky_night",
                Color(0, 0.5f, 1, 1)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sg::test

// Graphics presets: what the buttons store, what applying sets, the cameras' far clip when a
// scene starts, the UI element that slides aside and back, and the music volume option.
#include "platform/rendering/Camera.h"
#include "platform/rendering/QualitySettings.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "settings/CameraClippingPlaneManager.h"
#include "settings/ChangeUIPosition.h"
#include "settings/GraphicSettingsManager.h"
#include "settings/MusicVolumeSlider.h"
#include "settings/RegisterSettings.h"
#include "support/WorldTest.h"

namespace sg::test {
namespace {

// Checks the settings components in scenes written as JSON text: a test prepares preferences,
// loads a scene, runs a frame so the components start, then reads fields, preferences or the log.
// The number stored under QualityLevel links the parts, since the buttons write it, applying turns
// it into a platform index, and the camera manager turns it into a far clip. The camera manager
// reads it when the scene starts, so it has to be stored before the scene is loaded.
class GraphicSettingsTest : public WorldTest {
protected:
    GraphicSettingsTest() : WorldTest({RegisterSettings}) {}

    void BuildOptions() {
        LoadScene(
            R"({ "objects": [ { "name": "Options", "components": [ { "component": "GraphicSettingsManager" } ] } ] })");
    }
    // Invokes an operation by its name, with no argument. ASSERT_TRUE returns only from this
    // helper, so after a failed call the calling test still runs on to its own checks.
    void Call(const std::string& op) {
        ASSERT_TRUE(
            world.CallOperation(Get<GraphicSettingsManager>("Options"), op, Value::None(), true))
            << op;
    }
};

TEST_F(GraphicSettingsTest, ButtonsOnlyStoreTheirNumberUntilApplied) {
    struct Case {
        const char* button;
        int stored;
    } cases[] = {{"SetLow", 1}, {"SetMed", 0}, {"SetHigh", 4}};
    BuildOptions();
    // Level 3 is not what applying any of these numbers would give: 1, 0 and 4 lead to platform
    // indexes 2, 1 and 4. An early apply would therefore show.
    QualitySettings::SetQualityLevel(3);
    for (const Case& c : cases) {
        Call(c.button);
        EXPECT_EQ(PlayerPrefs::GetInt("QualityLevel", -9), c.stored) << c.button;
        EXPECT_EQ(QualitySettings::GetQualityLevel(), 3)
            << c.button << " changes nothing on screen";
    }
    EXPECT_TRUE(Infos().empty());
}

// Stored numbers and platform indexes are different scales: stored 2 (Medium) becomes index 0,
// while a stored 0 or a missing key becomes index 1. Numbers outside 0 to 5 also end at index 0,
// and only the log line, which then shows the bare number, tells them apart from Medium.
TEST_F(GraphicSettingsTest, ApplyingMapsEveryStoredValueToItsPlatformIndexWithoutClampingWarnings) {
    struct Case {
        bool stored;
        int value;
        int index;
        const char* line;
    } cases[] = {
        {false, 0, 1, "Quality Level set to: VeryLow"},  // a fresh install
        {true, 0, 1, "Quality Level set to: VeryLow"},
        {true, 1, 2, "Quality Level set to: Low"},
        {true, 2, 0, "Quality Level set to: Medium"},
        {true, 3, 3, "Quality Level set to: High"},
        {true, 4, 4, "Quality Level set to: VeryHigh"},
        {true, 5, 5, "Quality Level set to: Ultra"},
        {true, -1, 0, "Quality Level set to: -1"},
        {true, 6, 0, "Quality Level set to: 6"},
        {true, 2147483647, 0, "Quality Level set to: 2147483647"},
    };
    BuildOptions();
    for (const Case& c : cases) {
        log.Clear();
        PlayerPrefs::DeleteKey("QualityLevel");
        if (c.stored) PlayerPrefs::SetInt("QualityLevel", c.value);
        // Index 2 differs from the expected result in every row but stored 1, where the log line
        // is the proof that applying ran.
        QualitySettings::SetQualityLevel(2);
        Call("ApplySettings");
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.index) << c.value;
        EXPECT_EQ(Infos(), std::vector<std::string>{c.line}) << c.value;
        EXPECT_TRUE(Warnings().empty()) << c.value;
    }
}

// Both managers sit on one object, so a second one applying too would add a second log line and
// fail the exact comparison.
TEST_F(GraphicSettingsTest, HighThenAppliSetsIndexFourThroughTheManagerOnTheSameObject) {
    LoadScene(R"({ "objects": [ { "name": "Options", "components": [
        { "component": "GraphicSettingsManager" }, { "component": "GraphicSettingsManager" } ] } ] })");
    Call("SetHigh");
    Call("Appli");
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 4);
    EXPECT_EQ(Infos(), std::vector<std::string>{"Quality Level set to: VeryHigh"})
        << "applied once, by the first";
}

TEST_F(GraphicSettingsTest, SetQualityLevelTakesTheLevelAsANumberFromAButton) {
    BuildOptions();
    ASSERT_TRUE(world.CallOperation(Get<GraphicSettingsManager>("Options"), "SetQualityLevel",
                                    Value::Parse("2"), true));
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(Infos(), std::vector<std::string>{"Quality Level set to: Medium"});
    EXPECT_EQ(Get<GraphicSettingsManager>("Options").qualityLevel,
              GraphicSettingsManager::QualityLevel::Medium);
}

// ---- camera distance ----

std::string CameraScene(const std::string& manager) {
    // The far clips 123 and 500 are markers that the tested quality values do not produce (those
    // give 20, 40 and 60), so a camera still holding its marker was left alone.
    return R"({ "objects": [
        { "name": "Main Camera", "tag": "MainCamera", "components": [ { "component": "Camera", "farClipPlane": 123 } ] },
        { "name": "Overview", "components": [ { "component": "Camera", "farClipPlane": 500 } ] },
        { "name": "Clipper", "components": [ )" +
           manager + R"( ] } ] })";
}

// The three distances belong to the numbers the buttons store: 1 gives 20, 0 gives 40 and 4 gives
// 60, and a missing key counts as 0. The other numbers tried leave the scene's own 123 in place.
TEST_F(GraphicSettingsTest, TheMainCameraDrawsAsFarAsTheStoredValueSaysWhenTheSceneStarts) {
    struct Case {
        bool stored;
        int value;
        float farClip;
    } cases[] = {
        {false, 0, 40}, {true, 0, 40},  {true, 1, 20},   {true, 4, 60},  {true, 2, 123},
        {true, 3, 123}, {true, 5, 123}, {true, -1, 123}, {true, 6, 123},
    };
    for (const Case& c : cases) {
        PlayerPrefs::DeleteKey("QualityLevel");
        if (c.stored) PlayerPrefs::SetInt("QualityLevel", c.value);
        LoadScene(CameraScene(R"({ "component": "CameraClippingPlaneManager" })"));
        Frames(1);
        EXPECT_EQ(Get<Camera>("Main Camera").farClipPlane, c.farClip) << c.value;
        EXPECT_EQ(Get<Camera>("Overview").farClipPlane, 500) << c.value;
        // Read once: a later change waits for the next scene.
        PlayerPrefs::SetInt("QualityLevel", 1);
        Frames(2);
        EXPECT_EQ(Get<Camera>("Main Camera").farClipPlane, c.farClip) << c.value;
    }
}

// The two keys hold different values so the result shows its source: 60 comes from the 4 under
// OverviewQuality, where the 1 under QualityLevel would give 20. The main camera keeping 123 shows
// that targetCamera replaces it as the target.
TEST_F(GraphicSettingsTest, ANamedCameraAndAnotherKeyCanBeChosen) {
    PlayerPrefs::SetInt("QualityLevel", 1);
    PlayerPrefs::SetInt("OverviewQuality", 4);
    LoadScene(
        CameraScene(R"({ "component": "CameraClippingPlaneManager", "prefs": "OverviewQuality",
                               "targetCamera": { "ref": "Overview", "component": "Camera" } })"));
    Frames(1);
    EXPECT_EQ(Get<Camera>("Overview").farClipPlane, 60);
    EXPECT_EQ(Get<Camera>("Main Camera").farClipPlane, 123);
}

TEST_F(GraphicSettingsTest, WithoutAnyCameraItWarnsAndCarriesOn) {
    LoadScene(
        R"({ "objects": [ { "name": "Clipper", "components": [ { "component": "CameraClippingPlaneManager" } ] } ] })");
    Frames(2);
    EXPECT_EQ(Warnings(),
              std::vector<std::string>{"CameraClippingPlaneManager on 'Clipper': no camera "
                                       "(targetCamera is unset and no main camera is active)"});
}

// ---- the UI element that slides aside ----

TEST_F(GraphicSettingsTest, TheElementMovesToTheNewXAndAlwaysBackToWhereItStarted) {
    LoadScene(R"({ "objects": [
        { "name": "Panel", "components": [ { "component": "RectTransform", "anchoredPosition": [30, -40] } ] },
        { "name": "Slide", "components": [ { "component": "ChangeUIPosition", "newPositionX": 400,
                                             "uiElement": { "ref": "Panel", "component": "RectTransform" } } ] } ] })");
    // The start position has been recorded by the end of this frame, so the move calls come after
    // it.
    Frames(1);
    auto& slide = Get<ChangeUIPosition>("Slide");
    auto& panel = Get<RectTransform>("Panel");
    EXPECT_EQ(slide.originalPosition, Vector2(30, -40));
    slide.ChangePosition();
    // A second call leaves x at 400: newPositionX is a target and not an offset, and the call does
    // not toggle.
    slide.ChangePosition();
    EXPECT_EQ(panel.anchoredPosition, Vector2(400, -40));
    panel.anchoredPosition = Vector2(-5, 77);  // moved by something else
    slide.ChangePosition();
    EXPECT_EQ(panel.anchoredPosition, Vector2(400, 77)) << "keeps the current y";
    // Going back restores both recorded coordinates, so the y of 77 set from outside gives way to
    // -40.
    slide.ChangeBackToOriginalPosition();
    EXPECT_EQ(panel.anchoredPosition, Vector2(30, -40));
}

TEST_F(GraphicSettingsTest, AnUnsetElementIsReportedByThePlatform) {
    LoadScene(
        R"({ "objects": [ { "name": "Slide", "components": [ { "component": "ChangeUIPosition" } ] } ] })");
    Frames(1);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("uiElement"), std::string::npos) << Errors()[0];
}

// ---- music volume ----

TEST_F(GraphicSettingsTest, TheMusicSliderShowsTheStoredVolumeAndStoresWhatThePlayerSets) {
    std::string scene = R"({ "objects": [ { "name": "Music", "components": [
        { "component": "Slider", "onValueChanged": [ { "target": { "ref": "Music", "component": "MusicVolumeSlider" }, "call": "Store" } ] },
        { "component": "MusicVolumeSlider" } ] } ] })";
    LoadScene(scene);
    Frames(1);
    EXPECT_EQ(Get<Slider>("Music").value(), 1.0f) << "never set: full volume";
    EXPECT_FALSE(PlayerPrefs::HasKey("musicValue")) << "showing the value writes nothing";
    Get<Slider>("Music").SetValue(0.25f);
    EXPECT_EQ(PlayerPrefs::GetFloat("musicValue"), 0.25f);

    // Loading the scene again builds a new slider, so the 0.25 it shows has to come from the
    // stored preference.
    LoadScene(scene);
    Frames(1);
    EXPECT_EQ(Get<Slider>("Music").value(), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetFloat("musicValue"), 0.25f);
}

}  // namespace
}  // namespace sg::test

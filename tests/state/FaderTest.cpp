// The faders, the splash, level-list entries and the pause menu's hover texts.
#include "platform/animation/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "state/Fader.h"
#include "state/LevelSelectItem.h"
#include "state/PauseMenuOptions.h"
#include "state/ScreenFader.h"
#include "state/StateWorld.h"

namespace sg::test {
namespace {

// Runs the fader, splash, level-entry and pause-menu components in small JSON scenes and follows
// them over time. SetUp registers the scenes by name; the tests open one, let its components
// start, trigger an operation and, where timing matters, advance to just before and just after the
// expected moment. The image's alpha, the texts and the name of the active scene show the result.
// The fragment below has no outer braces because it is pasted into the assets of the Levels scene.
const char* kFadeController = R"("fade": { "asset": "AnimatorController",
                                           "states": [ { "name": "Idle" }, { "name": "Fader In" } ] })";

// Splash and fader share one object, and the image they darken stands under Canvas. Extra fields
// go in after levelToLoad, with a comma before them only when there are some, which keeps the JSON
// valid in both cases.
std::string SplashScene(const std::string& splashFields) {
    return R"({ "objects": [
      { "name": "Canvas", "children": [
          { "name": "Black", "components": [ { "component": "Image", "color": [0, 0, 0, 1] } ] } ] },
      { "name": "Splash", "components": [
          { "component": "ScreenFader", "FadeImage": { "ref": "Black", "component": "Image" } },
          { "component": "SplashScreen", "screenFader": { "ref": "Splash", "component": "ScreenFader" },
            "levelToLoad": "Start")" +
           (splashFields.empty() ? "" : ", " + splashFields) + R"( } ] } ] })";
}

class FaderTest : public StateTest {
protected:
    // The splash variants differ only in fields of SplashScreen: a time longer or shorter than the
    // 1.5 s fade, or the component switched off. Start and LoadingScreen can be empty because the
    // tests only ask whether they became active.
    void SetUp() override {
        SetScenes({{"Splash", SplashScene("")},
                   {"LongSplash", SplashScene(R"("splashScreenTime": 10)")},
                   {"ShortSplash", SplashScene(R"("splashScreenTime": 0.5)")},
                   {"OffSplash", SplashScene(R"("enabled": false)")},
                   {"OffAtOnceSplash", SplashScene(R"("enabled": false, "splashScreenTime": 0)")},
                   {"Start", EmptyScene()},
                   {"LoadingScreen", EmptyScene()},
                   {"Levels", std::string(R"({ "assets": { )") + kFadeController +
                                  R"(, "pic": { "asset": "Sprite" } },
                      "objects": [
                        { "name": "Fader", "components": [ { "component": "Animator", "controller": { "asset": "fade" } },
                                                            { "component": "Fader" } ] },
                        { "name": "Entry", "components": [ { "component": "LevelSelectItem",
                            "LevelImage": { "ref": "Picture", "component": "Image" },
                            "levelCount": { "ref": "Count", "component": "Text" },
                            "levelName": { "ref": "Name", "component": "Text" },
                            "levelSubName": { "ref": "Sub", "component": "Text" },
                            "lockIcon": { "ref": "Lock" } } ],
                          "children": [
                            { "name": "Picture", "components": [ { "component": "Image" } ] },
                            { "name": "Count", "components": [ { "component": "Text" } ] },
                            { "name": "Name", "components": [ { "component": "Text" } ] },
                            { "name": "Sub", "components": [ { "component": "Text" } ] },
                            { "name": "Lock" } ] },
                        { "name": "Pause", "components": [ { "component": "PauseMenuOptions",
                            "SelectedItemText": { "ref": "Title", "component": "Text" },
                            "SelectedItemInfoText": { "ref": "Info", "component": "Text" },
                            "OptionsContainer": { "ref": "Options" } } ],
                          "children": [
                            { "name": "Title", "components": [ { "component": "Text" } ] },
                            { "name": "Info", "components": [ { "component": "Text" } ] },
                            { "name": "Options", "active": false } ] } ] })"}});
    }
    Image& Black() { return Get<Image>("Canvas/Black"); }
};

TEST_F(FaderTest, ScreenFaderFadesInWhenTheSceneStartsThenHidesItsImage) {
    Open("Splash");
    Frames(1);
    EXPECT_FALSE(Get<ScreenFader>("Splash").sceneStarted);
    RunFor(0.73f);  // t = 0.75: halfway through the 1.5 s fade
    // A frame of about 0.02 s moves alpha by 0.02 / 1.5, roughly 0.013, so the tolerance allows
    // for being one frame off.
    EXPECT_NEAR(Black().color.a, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(Black().color.r, 0.0f);
    RunFor(0.7f);  // t = 1.46
    EXPECT_TRUE(Black().gameObject().activeSelf());
    EXPECT_GT(Black().color.a, 0.0f);
    RunFor(0.06f);
    EXPECT_FALSE(Black().gameObject().activeSelf());
    EXPECT_TRUE(Get<ScreenFader>("Splash").sceneStarted);
    // It ended before setting a colour for its last frame.
    EXPECT_GT(Black().color.a, 0.0f);
}

TEST_F(FaderTest, SplashFadesOutAfterItsTimeAndOpensItsScene) {
    Open("Splash");
    Frames(1);
    RunFor(1.96f);  // t = 1.98
    EXPECT_FALSE(Black().gameObject().activeSelf());
    Frames(1);  // t = 2.00: the splash time is counted from its creation
    EXPECT_TRUE(Black().gameObject().activeSelf());
    // By now the splash has handed its levelToLoad to the fader, which opens that scene when its
    // fade is done.
    EXPECT_EQ(Get<ScreenFader>("Splash").loadLevelName, "Start");
    // The fade-out takes 1.5 s of its own: at about 2.76 s alpha is near 0.76 / 1.5 = 0.51, at
    // about 3.46 s the splash is still active, and by 3.56 s Start has opened.
    RunFor(0.76f);
    EXPECT_NEAR(Black().color.a, 0.5f, 0.03f);
    RunFor(0.7f);
    EXPECT_EQ(ActiveScene(), "Splash");
    RunFor(0.1f);
    EXPECT_EQ(ActiveScene(), "Start");
    EXPECT_EQ(ScenesOpened(), (std::vector<std::string>{"Splash", "Start"}));
}

TEST_F(FaderTest, EndSceneDuringTheStartUpFadeFadesToBlackFromWhereItStandsThenOpensTheScene) {
    // The splash time of 10 s keeps this scene from ending by itself during the test.
    Open("LongSplash");
    Frames(38);  // the start-up fade is about halfway
    float reached = Black().color.a;
    ASSERT_NEAR(reached, 0.5f, 0.05f);
    Get<ScreenFader>("Splash").EndScene("Start");
    Frames(1);
    // The new fade runs from the reached alpha to 1 over the whole 1.5 s: from 0.5, one frame adds
    // 0.5 * 0.02 / 1.5, about 0.007. A fade that restarted from 0 would be far outside the
    // tolerance of 0.001.
    EXPECT_NEAR(Black().color.a, reached + (1 - reached) * kFrame / 1.5f, 1e-3f);
    // This reaches about 1.48 s after EndScene, just short of the end, so a half-dark start does
    // not shorten the fade.
    RunFor(1.46f);
    EXPECT_EQ(ActiveScene(), "LongSplash");
    EXPECT_GT(Black().color.a, 0.95f);
    RunFor(0.1f);
    EXPECT_EQ(ActiveScene(), "Start");
}

// A splash shorter than its fade, and a switched-off splash, still lead to their scene.
class SplashEndsTable : public FaderTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SplashEndsTable, OpensItsScene) {
    Open(GetParam());
    // Five seconds is well past 2 s of splash time plus 1.5 s of fade.
    RunFor(5);
    EXPECT_EQ(ActiveScene(), "Start") << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Cases, SplashEndsTable,
                         ::testing::Values("ShortSplash", "OffSplash", "OffAtOnceSplash"));

TEST_F(FaderTest, ScreenFaderWithoutFadeSpeedEndsAtOnce) {
    Open("LongSplash");
    // Set before the first frame so that the start-up fade already sees it. With -1 there is no
    // fade to wait for: the start-up ends in one frame, and EndScene opens its scene within two.
    Get<ScreenFader>("Splash").fadeSpeed = -1;
    Frames(1);
    EXPECT_TRUE(Get<ScreenFader>("Splash").sceneStarted);
    Get<ScreenFader>("Splash").EndScene("Start");
    Frames(2);
    EXPECT_EQ(ActiveScene(), "Start");
}

TEST_F(FaderTest, SplashWithoutItsFaderStillOpensItsScene) {
    ASSERT_TRUE(world.scenes().OpenFromText(
        R"({ "objects": [ { "name": "S", "components": [ { "component": "SplashScreen", "levelToLoad": "Start" } ] } ] })",
        "Bare"));
    // This is just past the splash time of 2 s and well short of 3.5 s, so the scene opens without
    // waiting for a fade.
    RunFor(2.1f);
    EXPECT_EQ(ActiveScene(), "Start");
    EXPECT_TRUE(LoggedContaining(LogLevel::Warning, "screenFader is not set"));
}

TEST_F(FaderTest, FaderPlaysFaderInAndOpensTheSceneOneSecondLater) {
    Open("Levels");
    Frames(1);
    Get<Fader>("Fader").FadeIntoLevel("LoadingScreen");
    EXPECT_EQ(Get<Fader>("Fader").sceneToLoad, "LoadingScreen");
    Frames(1);
    EXPECT_TRUE(Get<Animator>("Fader").GetCurrentAnimatorStateInfo(0).IsName("Fader In"));
    // With the frame above this makes about 0.96 s, still inside the one-second delay; the next
    // step goes to about 1.02 s.
    RunFor(0.94f);
    EXPECT_EQ(ActiveScene(), "Levels");  // the held-back background load does not open it early
    RunFor(0.06f);
    EXPECT_EQ(ActiveScene(), "LoadingScreen");
}

TEST_F(FaderTest, LevelEntryIsFilledFromItsConfiguration) {
    Open("Levels");
    Frames(1);
    auto& entry = Get<LevelSelectItem>("Entry");
    LevelItemsConfiguration config;
    config.levelName = "Home";
    config.hasSubLevel = true;
    config.subLevelName = "Morning";
    config.levelToLoad = "Home";
    config.isLocked = true;
    config.levelImage = std::make_shared<Sprite>();
    entry.setLevelItem(config, 3);
    EXPECT_EQ(Get<Image>("Entry/Picture").sprite, config.levelImage);
    EXPECT_EQ(Get<Text>("Entry/Count").text, "3");
    EXPECT_EQ(Get<Text>("Entry/Name").text, "Home");
    EXPECT_EQ(Get<Text>("Entry/Sub").text, "Morning");
    EXPECT_TRUE(Object("Entry/Lock").activeSelf());
    EXPECT_TRUE(entry.isLocked);

    // This form takes the same data as single arguments and refills the same entry. Without a
    // sub-level it hides the Sub object and leaves its text alone, so the old Morning stays and
    // the passed name is not written.
    entry.setLevelItem(nullptr, 12, "School", false, "ignored", "School", false);
    EXPECT_EQ(Get<Text>("Entry/Count").text, "12");
    EXPECT_FALSE(Object("Entry/Sub").activeSelf());
    EXPECT_EQ(Get<Text>("Entry/Sub").text, "Morning");
    EXPECT_FALSE(Object("Entry/Lock").activeSelf());
    EXPECT_EQ(entry.levelToLoad, "School");
}

TEST_F(FaderTest, LockedLevelEntryIgnoresLoadThisLevel) {
    Open("Levels");
    Frames(1);
    auto& entry = Get<LevelSelectItem>("Entry");
    entry.setLevelItem(nullptr, 1, "Home", false, "", "Home", true);
    entry.loadThisLevel();
    // Twice the fader's one-second delay, so a load that had begun would have shown by now.
    RunFor(2);
    EXPECT_EQ(ActiveScene(), "Levels");
    EXPECT_FALSE(PlayerPrefs::HasKey("sceneToLoad"));
}

TEST_F(FaderTest, UnlockedLevelEntryStartsItsLevelThroughTheLoadingScene) {
    Open("Levels");
    Frames(1);
    auto& entry = Get<LevelSelectItem>("Entry");
    entry.setLevelItem(nullptr, 1, "Home", false, "", "Home", false);
    entry.loadThisLevel();
    // The wanted level is only stored under sceneToLoad at this point; the scene that opens next
    // is LoadingScreen, not Home.
    EXPECT_EQ(PlayerPrefs::GetString("sceneToLoad"), "Home");
    RunFor(1.02f);
    EXPECT_EQ(ActiveScene(), "LoadingScreen");
}

TEST_F(FaderTest, PauseMenuInitShowsResume) {
    Open("Levels");
    Frames(1);
    // The scene starts with the options hidden, so they are shown first; otherwise the last check
    // would pass even if Init did nothing to them.
    Object("Pause/Options").SetActive(true);
    Get<PauseMenuOptions>("Pause").Init();
    EXPECT_EQ(Get<Text>("Pause/Title").text, "Resume");
    EXPECT_EQ(Get<Text>("Pause/Info").text, "Resumes the Game.");
    EXPECT_FALSE(Object("Pause/Options").activeSelf());
}

struct HoverCase {
    const char* item;
    const char* info;  // after hovering, starting from "before" / options shown
    bool optionsShown;
};

class HoverTable : public FaderTest, public ::testing::WithParamInterface<HoverCase> {};

TEST_P(HoverTable, HoverSetsTheTitleAndTheInfoOfKnownItems) {
    Open("Levels");
    Frames(1);
    // Both starting values expose a change: an item without info leaves this word in place, and
    // one that does not touch the container leaves it shown. The Options row cannot tell showing
    // from leaving alone; the test that starts from hidden covers that.
    Get<Text>("Pause/Info").text = "before";
    Object("Pause/Options").SetActive(true);
    Get<PauseMenuOptions>("Pause").OnHoverTextChange(GetParam().item);
    EXPECT_EQ(Get<Text>("Pause/Title").text, GetParam().item);
    EXPECT_EQ(Get<Text>("Pause/Info").text, GetParam().info);
    EXPECT_EQ(Object("Pause/Options").activeSelf(), GetParam().optionsShown);
}

// Names are compared exactly, case included: Options sets the info text while options does not.
INSTANTIATE_TEST_SUITE_P(
    Items, HoverTable,
    ::testing::Values(HoverCase{"Resume", "Resumes the Game.", false},
                      HoverCase{"Options", "Change graphics Options.", true},
                      HoverCase{"Main Menu", "Go back to Main Menu.", false},
                      HoverCase{"Load Game", "Load previously Saved Game.", false},
                      // Unlisted names change only the title.
                      HoverCase{"Quit", "before", true}, HoverCase{"options", "before", true},
                      HoverCase{"", "before", true}));

TEST_F(FaderTest, HoveringOptionsShowsTheContainerFromHidden) {
    Open("Levels");
    Frames(1);
    Get<PauseMenuOptions>("Pause").Init();
    Get<PauseMenuOptions>("Pause").OnHoverTextChange("Options");
    EXPECT_TRUE(Object("Pause/Options").activeSelf());
    // An unlisted name does not close the container either, so what Options opened stays open.
    Get<PauseMenuOptions>("Pause").OnHoverTextChange("Credits");
    EXPECT_TRUE(Object("Pause/Options").activeSelf());
    EXPECT_EQ(Get<Text>("Pause/Title").text, "Credits");
}

}  // namespace
}  // namespace sg::test

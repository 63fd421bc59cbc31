// Scene changes by button, by timer and on demand; quitting; the ads start; DataCorrupt.
#include "state/ChangeScene.h"
#include "state/DataCorrupt.h"
#include "state/Keluar.h"
#include "state/ReloadScene.h"
#include "state/SceneButtons.h"
#include "state/StateWorld.h"

namespace sg::test {
namespace {

// All the button components sit on one object, so the table below can fetch each by its type name
// from the same place. newGameSceneName is what ButtonScene stores as the target.
const char* kButtons = R"({ "objects": [ { "name": "Buttons", "components": [
    { "component": "ButtonScene", "newGameSceneName": "Home" }, { "component": "ButtonScenez" },
    { "component": "ChangeSceneAds" }, { "component": "UIButtonScenes" },
    { "component": "ReloadScene" }, { "component": "Keluar" } ] } ] })";

class SceneChangeTest : public StateTest {
protected:
    // The order of this list sets the build indices, counted from 0: Reloading is 6 and Splash,
    // the last, is 7. Two tests below expect 6 and 8, so adding or moving a scene changes their
    // numbers.
    void SetUp() override {
        SetScenes(
            {{"Buttons", kButtons},
             {"Home", EmptyScene()},
             {"LoadingScreen", EmptyScene()},
             {"MainMenu", EmptyScene()},
             {"Menu", EmptyScene()},
             {"Timed",
              R"({ "objects": [ { "name": "T", "components": [ { "component": "ChangeScene" } ] } ] })"},
             {"Reloading",
              R"({ "objects": [ { "name": "R", "components": [ { "component": "Delayed.ReloadScene" } ] } ] })"},
             {"Splash",
              R"({ "objects": [ { "name": "Ads", "components": [ { "component": "GDPRS" } ] } ] })"}});
    }
};

// One press of one button, with everything it may leave behind: the open scene, the ads requested
// and the stored target.
struct ButtonCase {
    const char* component;
    const char* argument;
    const char* opened;  // scene open a frame later
    int interstitials;
    const char* sceneToLoad;  // nullptr: key absent
};

class SceneButtonTable : public SceneChangeTest,
                         public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(SceneButtonTable, LoadSceneOpensItsArgumentUnlessEmpty) {
    const ButtonCase& c = GetParam();
    Open("Buttons");
    Frames(1);
    // The component is found and called by name, so one test body serves four unrelated classes.
    // The ASSERTs stop the test on a misspelled type or operation before the pointer is used or a
    // result is judged.
    Component* button = Object("Buttons").GetComponentByTypeName(c.component);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(world.CallOperation(*button, "LoadScene", Value::String(c.argument), true));
    Frames(1);
    EXPECT_EQ(ActiveScene(), c.opened);
    EXPECT_EQ(Interstitials(), c.interstitials);
    if (c.sceneToLoad)
        EXPECT_EQ(PlayerPrefs::GetString("sceneToLoad"), c.sceneToLoad);
    else
        EXPECT_FALSE(PlayerPrefs::HasKey("sceneToLoad"));
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

// ButtonScene alone stores a target: opening LoadingScreen leaves "Home" in sceneToLoad, while an
// empty argument writes nothing. ChangeSceneAds requests its interstitial only for a named scene,
// unlike ButtonScenez.
INSTANTIATE_TEST_SUITE_P(
    Buttons, SceneButtonTable,
    ::testing::Values(ButtonCase{"ButtonScene", "LoadingScreen", "LoadingScreen", 0, "Home"},
                      ButtonCase{"ButtonScene", "", "Buttons", 0, nullptr},
                      ButtonCase{"ButtonScenez", "Menu", "Menu", 1, nullptr},
                      // The interstitial is asked for before the name is looked at.
                      ButtonCase{"ButtonScenez", "", "Buttons", 1, nullptr},
                      ButtonCase{"ChangeSceneAds", "Menu", "Menu", 1, nullptr},
                      ButtonCase{"ChangeSceneAds", "", "Buttons", 0, nullptr},
                      ButtonCase{"UIButtonScenes", "Menu", "Menu", 0, nullptr},
                      ButtonCase{"UIButtonScenes", "", "Buttons", 0, nullptr}),
    [](const auto& info) {
        // Looks at the first character: for "" that is the terminating zero, which gives the
        // suffix Empty. The argument itself must therefore not be null.
        return std::string(info.param.component) + (*info.param.argument ? "Named" : "Empty");
    });

TEST_F(SceneChangeTest, ButtonNamingASceneOutsideTheBuildIsReportedAndNothingOpens) {
    Open("Buttons");
    Frames(1);
    // A name that looks like a path is treated like any other unknown name: it is reported as not
    // in the build list, and the open scene stays.
    Get<UIButtonScenes>("Buttons").LoadScene("../Secret");
    Frames(1);
    EXPECT_EQ(ActiveScene(), "Buttons");
    EXPECT_TRUE(
        Logged(LogLevel::Error, "Scene '../Secret' is not in the build list; it cannot be opened"));
}

TEST_F(SceneChangeTest, ChangeSceneWithDefaultsOpensMainMenuTenSecondsAfterTheSceneStarts) {
    Open("Timed");
    Frames(1);  // Start
    // Stops one frame of 0.02 s short of the ten seconds, so the next frame is the exact one in
    // which the change is due.
    RunFor(9.98f);
    EXPECT_EQ(ActiveScene(), "Timed");
    Frames(1);
    EXPECT_EQ(ActiveScene(), "MainMenu");
}

TEST_F(SceneChangeTest, ChangeSceneWaitsScaledTime) {
    Open("Timed");
    Frames(1);
    // At half speed, ten scaled seconds take twenty real ones: 19.9 s of running gives 9.95
    // scaled, and 0.2 s more gives 10.05.
    world.time().timeScale = 0.5f;
    RunFor(19.9f);
    EXPECT_EQ(ActiveScene(), "Timed");
    RunFor(0.2f);
    EXPECT_EQ(ActiveScene(), "MainMenu");
}

// One frame after the call the target is open, although the ten-second timer has barely begun.
TEST_F(SceneChangeTest, ChangeMapOpensAtOnce) {
    Open("Timed");
    Frames(1);
    Get<ChangeScene>("T").ChangeMap();
    Frames(1);
    EXPECT_EQ(ActiveScene(), "MainMenu");
}

// This is the plain ReloadScene, a different component from the Delayed.ReloadScene used in the
// tests that follow.
TEST_F(SceneChangeTest, ReloadSceneChangeMapOpensMenuByDefault) {
    Open("Buttons");
    Frames(1);
    Get<ReloadScene>("Buttons").ChangeMap();
    Frames(1);
    EXPECT_EQ(ActiveScene(), "Menu");
}

TEST_F(SceneChangeTest, DelayedReloadReopensTheOpenSceneEveryFiveSeconds) {
    Open("Reloading");
    Frames(1);
    RunFor(5.0f);
    EXPECT_EQ(ScenesOpened().size(), 2u);
    // The reopened scene has a new component with its own five seconds, counted from its own
    // start. The extra 0.1 s covers the frame or so that starting takes.
    RunFor(5.1f);
    EXPECT_EQ(ScenesOpened(), (std::vector<std::string>{"Reloading", "Reloading", "Reloading"}));
    EXPECT_EQ(world.scenes().GetActiveScene().buildIndex, 6);
}

// A scene opened from text has no place in the build list and so has index -1. The reload goes by
// index, so it fails with an error and the scene stays open.
TEST_F(SceneChangeTest, DelayedReloadOfASceneOutsideTheBuildIsReported) {
    ASSERT_TRUE(world.scenes().OpenFromText(
        R"({ "objects": [ { "name": "R", "components": [ { "component": "Delayed.ReloadScene", "delay": 1 } ] } ] })",
        "Loose"));
    RunFor(1.1f);
    EXPECT_EQ(ActiveScene(), "Loose");
    EXPECT_TRUE(LoggedContaining(LogLevel::Error, "build index -1"));
}

TEST_F(SceneChangeTest, ASceneFilePlayedBesideTheBuildGetsTheIndexAfterItsLastAndReloads) {
    WriteFile(
        folder.path() / "extra" / "Loose.jsonc",
        R"({ "objects": [ { "name": "R", "components": [ { "component": "Delayed.ReloadScene", "delay": 1 } ] } ] })");
    std::string name;
    // The call fills in name, here "Loose", the file name without its extension; the scene can
    // then be opened like a listed one.
    ASSERT_TRUE(world.scenes().AddExternalScene(folder.path() / "extra" / "Loose.jsonc", name));
    Open(name);
    // The eight listed scenes hold indices 0 to 7, so the added one gets 8. Having a valid index
    // is what lets the delayed reload work here, in contrast to the test above.
    EXPECT_EQ(world.scenes().GetActiveScene().buildIndex, 8);
    RunFor(1.1f);
    EXPECT_EQ(ScenesOpened(), (std::vector<std::string>{"Loose", "Loose"}));
    EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

TEST_F(SceneChangeTest, KeluarQuitsTheApplication) {
    Open("Buttons");
    Frames(1);
    EXPECT_FALSE(world.quitRequested());
    // Quitting just sets a request on the world, so the test goes on running and can read it.
    Get<Keluar>("Buttons").Quitgaming();
    EXPECT_TRUE(world.quitRequested());
}

TEST_F(SceneChangeTest, GdprsInitialisesTheAdsBeforeTheFirstFrame) {
    // Ads is reached through a global accessor, so this first check makes sure that no earlier
    // test has left it initialised.
    EXPECT_FALSE(Ads::Get().initialized());
    Open("Splash");
    Frames(1);
    EXPECT_TRUE(Ads::Get().initialized());
}

// The stored value and its threshold, with whether the warning object should be visible after one
// frame.
struct DataCorruptCase {
    bool stored;  // false: the key is missing
    int saved;
    int cinta;
    bool shown;
};

// Derives from StateTest directly, since the scene is opened from text and no build list is
// needed.
class DataCorruptTable : public StateTest, public ::testing::WithParamInterface<DataCorruptCase> {};

TEST_P(DataCorruptTable, ShowsItsObjectWhenTheKeyIsAboveTheThreshold) {
    const DataCorruptCase& c = GetParam();
    if (c.stored) PlayerPrefs::SetInt("Saved", c.saved);
    // Warning starts inactive and is tied to the component through muncul, so it can become
    // visible only if DataCorrupt activates it. The threshold from the case is pasted into the
    // text as a bare number.
    ASSERT_TRUE(world.scenes().OpenFromText(
        R"({ "objects": [ { "name": "Warning", "active": false },
             { "name": "Check", "components": [ { "component": "DataCorrupt", "cinta": )" +
            std::to_string(c.cinta) + R"(, "muncul": { "ref": "Warning" } } ] } ] })",
        "Menu"));
    Frames(1);
    EXPECT_EQ(Object("Warning").activeSelf(), c.shown);
}

// The comparison is strict: a value of 1 with threshold 1 stays hidden, while 1 with threshold 0
// shows. A missing key counts as 0, so it is hidden at threshold 0 but shown at -1.
INSTANTIATE_TEST_SUITE_P(
    Values, DataCorruptTable,
    ::testing::Values(DataCorruptCase{false, 0, 0, false}, DataCorruptCase{true, 0, 0, false},
                      DataCorruptCase{true, 1, 0, true}, DataCorruptCase{true, 5, 0, true},
                      DataCorruptCase{true, 1, 1, false}, DataCorruptCase{false, 0, -1, true}));

// The scene leaves muncul out. A stored 1 is a value that shows the object in the table above, and
// here the unset reference has to be passed over without an error.
TEST_F(StateTest, DataCorruptWithoutItsObjectDoesNothing) {
    PlayerPrefs::SetInt("Saved", 1);
    ASSERT_TRUE(world.scenes().OpenFromText(
        R"({ "objects": [ { "name": "Check", "components": [ { "component": "DataCorrupt" } ] } ] })",
        "Menu"));
    Frames(2);
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

}  // namespace
}  // namespace sg::test

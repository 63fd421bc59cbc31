// The loading scene: the target from the store, bar and spinner modes, the tap wait, pictures.
#include "platform/animation/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "state/LoadingScreen.h"
#include "state/StateWorld.h"

namespace sg::test {
namespace {

// The loading scene with `fields` added to its LoadingScreen (a JSON member list, may be empty).
std::string LoadingScene(const std::string& fields, bool withFader = true) {
    // The fields are joined to a member list that already ends with LoadingScreenImages, so they
    // need a comma in front; with empty fields the comma must go too, or the JSON would end in a
    // dangling one.
    std::string comma = fields.empty() ? "" : ", ";
    // The fader is a second entry of the top-level objects list, spliced in after the Canvas
    // object closes, so it brings its own leading comma. With withFader false, no object in the
    // scene has the name Fader.
    std::string fader = withFader ? R"(, { "name": "Fader", "components": [
          { "component": "Animator", "controller": { "asset": "fade" } } ] })"
                                  : "";
    // The starting values are the opposite of what the tests expect later: WorldSpace canvas,
    // inactive bar and spinner, fully transparent picture. A passing check therefore proves that
    // LoadingScreen made the change.
    return R"({
      "assets": {
        "fade": { "asset": "AnimatorController", "states": [ { "name": "Idle" }, { "name": "Fader In" },
                                                            { "name": "Transition" } ] },
        "spin": { "asset": "AnimatorController", "states": [ { "name": "Spin", "loop": true } ] },
        "pic0": { "asset": "Sprite" }, "pic1": { "asset": "Sprite" }, "pic2": { "asset": "Sprite" },
        "homePic": { "asset": "Sprite" }, "otherHomePic": { "asset": "Sprite" }
      },
      "objects": [
        { "name": "Canvas", "components": [
            { "component": "Canvas", "renderMode": "WorldSpace" },
            { "component": "LoadingScreen", "loadingBar": { "ref": "Bar", "component": "Slider" },
              "circularIndicator": { "ref": "Spinner" },
              "defaultLoadingScreenImage": { "ref": "Picture", "component": "Image" },
              "transitionFader": { "ref": "PictureFader", "component": "Animator" },
              "PressAnyKeyToContinue": { "ref": "Press" }, "LoadingText": { "ref": "Loading" },
              "LoadingScreenImages": [ { "asset": "pic0" }, { "asset": "pic1" }, { "asset": "pic2" } ])" +
           comma + fields + R"( } ],
          "children": [
            { "name": "Bar", "active": false, "components": [ { "component": "Slider" } ] },
            { "name": "Spinner", "active": false, "components": [
                { "component": "Animator", "controller": { "asset": "spin" } } ] },
            { "name": "Picture", "components": [ { "component": "Image", "color": [0, 0, 0, 0] } ] },
            { "name": "PictureFader", "components": [
                { "component": "Animator", "controller": { "asset": "fade" } } ] },
            { "name": "Press", "active": false },
            { "name": "Loading" } ] })" +
           fader + R"( ] })";
}

// Tests call Build first, to register the scenes, and then Enter, to store a target and open the
// loading scene. The helpers below look objects up in the open scene, so they make sense only
// while the loading scene is still open.
class LoadingScreenTest : public StateTest {
protected:
    // Registers the scenes without opening one. Home and MainMenu are the valid targets; a name
    // outside this list, such as "Nowhere", counts as not in the build.
    void Build(const std::string& fields, bool withFader = true) {
        SetScenes({{"Menu", EmptyScene()},
                   {"LoadingScreen", LoadingScene(fields, withFader)},
                   {"Home", EmptyScene()},
                   {"MainMenu", EmptyScene()}});
    }
    // The target has to be in the store before the scene opens, because the component picks it up
    // while starting. A null target leaves the store untouched, which is how the missing key is
    // tested. The single frame lets Start run.
    void Enter(const char* target) {
        if (target) PlayerPrefs::SetString("sceneToLoad", target);
        Open("LoadingScreen");
        Frames(1);
    }
    LoadingScreen& Screen() { return Get<LoadingScreen>("Canvas"); }
    // Reads the top-level Fader that covers the scene change, not Canvas/PictureFader, which uses
    // the same controller for picture changes.
    bool FaderIn() {
        return Get<Animator>("Fader").GetCurrentAnimatorStateInfo(0).IsName("Fader In");
    }
    bool PictureFaderIn(const char* state) {
        return Get<Animator>("Canvas/PictureFader").GetCurrentAnimatorStateInfo(0).IsName(state);
    }
    // Turns the displayed sprite back into its index in LoadingScreenImages by comparing sprites.
    // The result is -1 when the sprite is not in that list, as with homePic.
    int ShownPicture() {
        auto shown = Get<Image>("Canvas/Picture").sprite;
        const auto& pics = Screen().LoadingScreenImages;
        for (size_t k = 0; k < pics.size(); ++k)
            if (pics[k] == shown) return static_cast<int>(k);
        return -1;
    }
};

// The parameter is the target given to Enter: nullptr means the key is not written, "" means it is
// written with an empty value.
class EmptyTargetTable : public LoadingScreenTest,
                         public ::testing::WithParamInterface<const char*> {};

TEST_P(EmptyTargetTable, MissingOrEmptySceneToLoadOpensMainMenuAndTheKeyIsGone) {
    Build("");
    Enter(GetParam());
    EXPECT_FALSE(PlayerPrefs::HasKey("sceneToLoad"));
    EXPECT_EQ(Screen().sceneToLoad, "MainMenu");
    // Spinner mode takes about 6 s until the fade and 1 s more until the opening, so 7.1 s leaves
    // a few frames of margin.
    RunFor(7.1f);
    EXPECT_EQ(ActiveScene(), "MainMenu");
    // Checked again after the change, so that falling back to MainMenu does not put the key back
    // into the store.
    EXPECT_FALSE(PlayerPrefs::HasKey("sceneToLoad"));
}

// The lambda tests the pointer, not the text, so "" gives the name Empty and nullptr gives
// Missing.
INSTANTIATE_TEST_SUITE_P(Targets, EmptyTargetTable, ::testing::Values(nullptr, ""),
                         [](const auto& info) { return info.param ? "Empty" : "Missing"; });

// The scene text asks for WorldSpace, so overlay mode can come only from the component.
TEST_F(LoadingScreenTest, CanvasIsSetToScreenSpaceOverlay) {
    Build("");
    Enter("Home");
    EXPECT_EQ(Get<Canvas>("Canvas").renderMode, RenderMode::ScreenSpaceOverlay);
}

TEST_F(LoadingScreenTest, SpinnerModeStartsTheOpeningSixSecondsInAndOpensASecondLater) {
    Build(R"("circularIndicatorAnimSpeed": 2)");
    Enter("Home");
    EXPECT_TRUE(Object("Canvas/Spinner").activeSelf());
    EXPECT_FALSE(Object("Canvas/Bar").activeSelf());
    EXPECT_FLOAT_EQ(Get<Animator>("Canvas/Spinner").speed, 2.0f);
    // Start runs at t = 0.02, so the fade is due near 6.02 and the opening near 7.02. The checks
    // fall at 5.92 (no fade yet), 6.12 (fading), 6.97 (still loading) and 7.17 (Home open).
    RunFor(5.9f);
    EXPECT_FALSE(FaderIn());
    RunFor(0.2f);
    EXPECT_TRUE(FaderIn());
    RunFor(0.85f);
    EXPECT_EQ(ActiveScene(), "LoadingScreen");
    RunFor(0.2f);
    EXPECT_EQ(ActiveScene(), "Home");
    // Comparing the whole list also rules out a second opening of Home or a detour through another
    // scene.
    EXPECT_EQ(ScenesOpened(), (std::vector<std::string>{"LoadingScreen", "Home"}));
}

// One reference to clear, the mode to run in, and the exact warning expected.
struct UnsetIndicatorCase {
    bool bar;
    bool clearBar;  // else the spinner is cleared
    const char* warning;
};

class UnsetIndicatorTable : public LoadingScreenTest,
                            public ::testing::WithParamInterface<UnsetIndicatorCase> {};

TEST_P(UnsetIndicatorTable, IsReportedInEitherModeAndTheSceneStillOpens) {
    const UnsetIndicatorCase& c = GetParam();
    Build(c.bar ? R"("showLoadingBar": true)" : "");
    // Enter is not used here because it would run the first frame at once. The reference has to be
    // cleared after Open has built the component but before that frame, in which the missing
    // reference is reported.
    PlayerPrefs::SetString("sceneToLoad", "Home");
    Open("LoadingScreen");
    if (c.clearBar)
        Screen().loadingBar = nullptr;
    else
        Screen().circularIndicator = nullptr;
    Frames(1);
    // The full list is compared, so the warning must appear exactly once and with no other beside
    // it.
    EXPECT_EQ(Warnings(), std::vector<std::string>{c.warning});
    // Bar mode fills in random steps and has no fixed length; 30 s leaves room for a slow run,
    // while spinner mode needs about 7.
    RunFor(30);
    EXPECT_EQ(ActiveScene(), "Home");
}

// The bar matters in both modes, as it is filled in one and hidden in the other, hence two
// different warnings for the same unset reference.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnsetIndicatorTable,
    ::testing::Values(
        UnsetIndicatorCase{
            true, true, "LoadingScreen on 'Canvas': loadingBar is not set; the bar fills unseen"},
        UnsetIndicatorCase{false, true,
                           "LoadingScreen on 'Canvas': loadingBar is not set; no bar is hidden"},
        UnsetIndicatorCase{
            false, false,
            "LoadingScreen on 'Canvas': circularIndicator is not set; no spinner is shown"}));

TEST_F(LoadingScreenTest, BarModeFillsInRandomStepsThenOpensOneSecondAfterItIsFull) {
    Build(R"("showLoadingBar": true)");
    Enter("Home");
    Slider& bar = Get<Slider>("Canvas/Bar");
    EXPECT_TRUE(bar.gameObject().activeSelf());
    EXPECT_FALSE(Object("Canvas/Spinner").activeSelf());
    EXPECT_FLOAT_EQ(bar.maxValue, 100.0f);

    float last = 0;
    int steps = 0;
    double fullAt = -1;
    // The 120 s limit ends the loop if the scene never opens; the ASSERT after the loop then fails
    // instead of the test hanging.
    while (ActiveScene() == "LoadingScreen" && world.time().time < 120) {
        Frames(1);
        // The frame just run may have opened Home, which has no Canvas/Bar to look up, so the
        // scene is checked again before the slider is read.
        if (ActiveScene() != "LoadingScreen") break;
        float v = Get<Slider>("Canvas/Bar").value();
        // An unchanged value is either a frame between two steps or a step that drew 0. Neither is
        // counted, so each counted step lies between 1 and 9.
        if (v != last) {
            EXPECT_GE(v - last, 1.0f);
            EXPECT_LE(v - last, 9.0f);
            ++steps;
        }
        // Records the first full frame only; the bar stays at 100 during the wait, and later
        // frames must not move the mark.
        if (v == 100 && fullAt < 0) fullAt = world.time().time;
        last = v;
    }
    ASSERT_EQ(ActiveScene(), "Home");
    // Eleven steps of 9 reach just 99, so a full bar needs at least twelve.
    EXPECT_GT(steps, 11);  // at most 9 a step
    // Both times are read at whole frames of 0.02 s, so the tolerance of 0.03 allows one frame of
    // slip.
    EXPECT_NEAR(world.time().time - fullAt, 1.0, 0.03);
    // A count of one shows that the opening is requested a single time, not again on each frame
    // after the bar is full.
    int loadScene = 0;
    for (const LogEntry& e : log.entries)
        loadScene += e.level == LogLevel::Info && e.text == "load scene";
    EXPECT_EQ(loadScene, 1);
}

TEST_F(LoadingScreenTest, BarStepsFollowFillDelayAndFillSpeed) {
    // No pictures: the bar steps are the only draws, so a twin generator predicts them.
    Build(R"("showLoadingBar": true, "fillDelay": 1, "fillSpeed": 2, "showImageTransition": false,
             "LoadingScreenImages": [])");
    // Looks for a seed whose first two draws are both above 0. A step of 0 would leave the bar
    // unchanged, and the test could not tell it from a step that did not happen.
    uint64_t seed = 1;
    for (;; ++seed) {
        RandomGenerator g(seed);
        if (g.Range(0, 10) > 0 && g.Range(0, 10) > 0) break;
    }
    // A fresh generator is needed because the one in the search has already used up its first two
    // draws.
    RandomGenerator twin(seed);
    float first = static_cast<float>(twin.Range(0, 10));
    float second = static_cast<float>(twin.Range(0, 10));
    // Seeded right before Enter, so that the loading scene's first draw is also the twin's first.
    world.random().Seed(seed);
    Enter("Home");  // Start at t = 0.02: steps due at 1.02, 3.02, ...
    // Ends at t = 1.00, one frame before the first step at 1.02. The next step comes 2 s later, at
    // 3.02, so fillSpeed is the time between steps: a larger value fills the bar more slowly.
    RunFor(0.98f);
    EXPECT_EQ(Screen().barValue(), 0.0f);
    Frames(1);
    EXPECT_EQ(Screen().barValue(), first);
    EXPECT_EQ(Get<Slider>("Canvas/Bar").value(), first);
    // Runs from 1.02 to 3.00, again stopping one frame short of the step.
    RunFor(1.98f);
    EXPECT_EQ(Screen().barValue(), first);
    Frames(1);
    EXPECT_EQ(Screen().barValue(), first + second);
}

TEST_F(LoadingScreenTest, WithContinueTextAFullBarWaitsForTheFirstTap) {
    Build(R"("showLoadingBar": true, "showContinueText": true)");
    Enter("Home");
    // Long enough to fill the bar and to pass the one-second delay after it, so a scene that is
    // still open here is really waiting for the tap.
    RunFor(60);
    ASSERT_EQ(Screen().barValue(), 100.0f);
    EXPECT_TRUE(Screen().tapInput);
    EXPECT_TRUE(Object("Canvas/Press").activeSelf());
    EXPECT_FALSE(Object("Canvas/Loading").activeSelf());
    EXPECT_FALSE(FaderIn());
    EXPECT_EQ(ActiveScene(), "LoadingScreen");
    // The repeating bar step has to be cancelled once the bar is full, or it would go on firing
    // during the wait.
    EXPECT_FALSE(Screen().IsInvoking("BarStep"));

    world.input().TapKey(KeyCode::Space);
    Frames(1);
    EXPECT_TRUE(FaderIn());
    // The fade begins in the frame that sees the tap. 0.96 s later is two frames short of the full
    // second, and the two frames that follow complete it.
    RunFor(0.96f);
    EXPECT_EQ(ActiveScene(), "LoadingScreen");
    Frames(2);
    EXPECT_EQ(ActiveScene(), "Home");
}

// Build does not register "Nowhere". The target is already replaced after the first frame, and the
// empty error list at the end shows that no opening of the unknown name was attempted, since that
// would log an error.
TEST_F(LoadingScreenTest, TargetOutsideTheBuildFallsBackToScenery) {
    Build("");
    Enter("Nowhere");
    EXPECT_EQ(Screen().sceneToLoad, "MainMenu");
    EXPECT_TRUE(Logged(LogLevel::Warning,
                       "LoadingScreen on 'Canvas': scene 'Nowhere' is not in the build; "
                       "opening 'MainMenu' instead"));
    RunFor(7.1f);
    EXPECT_EQ(ActiveScene(), "MainMenu");
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST_F(LoadingScreenTest, WithoutAnObjectNamedFaderTheSceneNeverOpens) {
    Build("", false);
    Enter("Home");
    // Well past the 7 s a normal spinner run takes, so the scene is held back by the missing Fader
    // and not merely slow.
    RunFor(10);
    EXPECT_EQ(ActiveScene(), "LoadingScreen");
    EXPECT_TRUE(LoggedContaining(LogLevel::Error, "no object named \"Fader\" with an Animator"));
}

TEST_F(LoadingScreenTest, SceneSpecificPictureWinsFirstMatchAndNeverCycles) {
    // The School entry comes first to show that entries for other scenes are skipped. The two Home
    // entries have different pictures, so the result tells which of them was taken.
    Build(
        R"("sceneSpecificLoading": [ { "sceneName": "School", "loadingImage": { "asset": "pic1" } },
                                       { "sceneName": "Home", "loadingImage": { "asset": "homePic" } },
                                       { "sceneName": "Home", "loadingImage": { "asset": "otherHomePic" } } ])");
    Enter("Home");
    Image& picture = Get<Image>("Canvas/Picture");
    ASSERT_TRUE(picture.sprite);
    EXPECT_EQ(picture.sprite->id, "homePic");
    EXPECT_EQ(picture.color, Color::white);
    // A picture chosen for the target replaces cycling altogether: no PictureCycle is scheduled,
    // and the sprite is the same 3 s later.
    EXPECT_FALSE(Screen().IsInvoking("PictureCycle"));
    RunFor(3);
    EXPECT_EQ(picture.sprite->id, "homePic");
    EXPECT_EQ(Screen().i, 0);
}

TEST_F(LoadingScreenTest, InOrderCyclingShowsEachPictureAndPlaysTheTransitionHalfASecondEarly) {
    Build(R"("showRandomImageTransition": false, "transitionDuration": 1)");
    Enter("Home");
    EXPECT_EQ(Get<Image>("Canvas/Picture").color, Color::white);
    // The first picture is in place after the first frame, so it is recorded before the loop; each
    // further second brings one change. Five readings over three pictures show the wrap from index
    // 2 back to 0.
    std::vector<int> shown{ShownPicture()};
    for (int k = 0; k < 4; ++k) {
        RunFor(1);
        shown.push_back(ShownPicture());
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 0, 1}));
    EXPECT_TRUE(PictureFaderIn("Transition"));
}

// With a transitionDuration of 2 the transition starts 1.5 s after the picture, half a second
// before the next one: at 1.4 s the fader is still in Idle, at 1.6 s it is in Transition.
TEST_F(LoadingScreenTest, TransitionIsPlayedHalfASecondAfterEachPicture) {
    Build(R"("showRandomImageTransition": false, "transitionDuration": 2)");
    Enter("Home");
    RunFor(1.4f);
    EXPECT_TRUE(PictureFaderIn("Idle"));
    RunFor(0.2f);
    EXPECT_TRUE(PictureFaderIn("Transition"));
}

TEST_F(LoadingScreenTest, WithoutCyclingOnePictureIsDrawnAtRandom) {
    Build(R"("showImageTransition": false)");
    std::vector<int> seen(3, 0);
    for (int seed = 0; seed < 30; ++seed) {
        // The opening picture is drawn while the scene starts, so the seed has to be set before
        // each Open. The target is also stored anew, so that no round depends on what the one
        // before left in the store.
        world.random().Seed(static_cast<uint64_t>(seed));
        PlayerPrefs::SetString("sceneToLoad", "Home");
        Open("LoadingScreen");
        Frames(1);
        int k = ShownPicture();
        // Stops the test at -1, which would become a huge index in the cast below.
        ASSERT_GE(k, 0);
        ++seen[static_cast<size_t>(k)];
    }
    for (int count : seen) EXPECT_GT(count, 0);
    EXPECT_FALSE(Screen().IsInvoking("PictureCycle"));
}

// One random cycle: `last` is the previous random picture; the two draws are what the shared
// generator gives next. A repeat is drawn again once, and the second draw stands.
struct DrawCase {
    int last;
    int first;
    int second;  // -1: any value (not drawn)
    int shown;
};

// Calls PictureCycle by hand with a prepared lastSprite and a seed picked for the wanted draws.
class RandomDrawTable : public LoadingScreenTest, public ::testing::WithParamInterface<DrawCase> {};

// A seed whose next draws from 0..2 are `first` then `second` (any second when -1).
uint64_t SeedFor(int first, int second) {
    // Seeds start at 1 so that 0 can mean "none found", which the caller asserts against. For
    // first 1 and second -1, the first seed that draws 1 is taken, whatever it draws next.
    for (uint64_t seed = 1; seed < 100000; ++seed) {
        RandomGenerator g(seed);
        int a = g.Range(0, 3);
        int b = g.Range(0, 3);
        if (a == first && (second < 0 || b == second)) return seed;
    }
    return 0;
}

TEST_P(RandomDrawTable, RepeatedPictureIsRedrawnOnce) {
    const DrawCase& c = GetParam();
    // With cycling off, opening the scene shows one picture and schedules no further change, so
    // the call below is the one cycle under test.
    Build(R"("showImageTransition": false, "transitionDuration": 100)");
    Enter("Home");
    LoadingScreen& screen = Screen();
    screen.lastSprite = c.last;
    uint64_t seed = SeedFor(c.first, c.second);
    ASSERT_NE(seed, 0u);
    // Must come after Enter, because the picture shown at the start takes a draw of its own and
    // would shift the prepared pair.
    world.random().Seed(seed);
    screen.PictureCycle();
    // The previous index is kept in cacheSprite before lastSprite takes the new one.
    EXPECT_EQ(screen.cacheSprite, c.last);
    EXPECT_EQ(screen.lastSprite, c.shown);
    EXPECT_EQ(ShownPicture(), c.shown);
    EXPECT_EQ(screen.i, 1);
}

// In {0, 1, -1, 1} the first draw differs from the last picture and stands. In {1, 1, 2, 2} the
// first draw repeats 1, so the second, 2, is shown.
INSTANTIATE_TEST_SUITE_P(Draws, RandomDrawTable,
                         ::testing::Values(DrawCase{0, 1, -1, 1}, DrawCase{0, 2, -1, 2},
                                           DrawCase{1, 1, 2, 2}, DrawCase{1, 1, 0, 0},
                                           // Both draws repeat: the same picture twice in a row.
                                           DrawCase{2, 2, 2, 2}, DrawCase{0, 0, 0, 0}));

TEST_F(LoadingScreenTest, RandomCyclingShowsTheSamePictureTwiceOnlyWhenBothDrawsRepeat) {
    // The load delay of 100 s keeps the loading scene open for the 40 s of cycles.
    Build(R"("transitionDuration": 1, "circularLoadDelay": 100)");
    world.random().Seed(99);
    Enter("Home");
    // The twin generator sees the same draws as the loading screen (nothing else draws here).
    RandomGenerator twin(99);
    // The component's lastSprite also begins at 0, so a first draw of 0 counts as a repeat and is
    // drawn again, although no picture has been shown yet.
    int last = 0;
    int repeats = 0;
    for (int k = 0; k < 40; ++k) {
        int first = twin.Range(0, 3);
        // The twin must take its second draw only on a repeat, as the component does; one draw too
        // many or too few would shift all later predictions.
        int drawn = first == last ? twin.Range(0, 3) : first;
        EXPECT_EQ(ShownPicture(), drawn) << "cycle " << k;
        repeats += drawn == last;
        last = drawn;
        RunFor(1);
    }
    EXPECT_GT(repeats, 0);  // the double repeat does occur in this run
}

TEST_F(LoadingScreenTest, CyclingWithoutPicturesShowsNoneAndDoesNotFail) {
    // With 0.5 s per picture, several changes fall due within the 2 s, and each has to cope with
    // an empty list.
    Build(R"("LoadingScreenImages": [], "transitionDuration": 0.5)");
    Enter("Home");
    RunFor(2);
    EXPECT_FALSE(Get<Image>("Canvas/Picture").sprite);
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

}  // namespace
}  // namespace sg::test

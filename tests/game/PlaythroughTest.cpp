// The content played from launch by its play-through scripts, through the real program: a new
// game to the end of the first day, then a second run on the same preference file that continues.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/ProgramRun.h"

namespace {

namespace fs = std::filesystem;
using sg::test::ProgramRun;

class PlaythroughTest : public sg::test::ProgramTest {
protected:
    // Plays `script` (under the content folder, or a path of its own) on the preferences `prefs`.
    ProgramRun Play(const std::string& script, const fs::path& prefs,
                    std::vector<std::string> extra = {}) const {
        std::vector<std::string> arguments = {"--prefs", prefs.string(), "--script",
                                              (sg::test::Content() / script).string()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return ProgramTest::Play(arguments);
    }
};

TEST_F(PlaythroughTest, NewGameRunsFromTheSplashThroughTheFirstDayAndContinuesOnTheNextLaunch) {
    fs::path prefs = Dir() / "prefs.json";

    // ---- first launch: a new game, with the event trace ----
    ProgramRun first = Play("playthrough.script", prefs, {"--trace", "events"});
    ASSERT_EQ(first.exitCode, 0);
    ExpectNoProblems(first);
    EXPECT_EQ(first.Texts("scene"),
              (std::vector<std::string>{"Splash", "Start", "LoadingScreen", "Home", "School",
                                        "City", "Clubbing", "City", "Home", "MainMenu"}));
    // The bar filled to exactly 100 before the fade into the first play scene.
    int loading = first.Find("scene", "LoadingScreen");
    int full = first.Find("info", "load scene", loading);
    int fade = first.Find("animation", "Fader plays Fader In", full);
    int home = first.Find("scene", "Home", fade);
    ASSERT_GE(loading, 0);
    EXPECT_GT(full, loading);
    EXPECT_GT(fade, full);
    EXPECT_GT(home, fade);
    EXPECT_NEAR(
        first.lines[static_cast<size_t>(home)].time - first.lines[static_cast<size_t>(full)].time,
        1.0, 0.05);
    // Home saved itself when it started: its first log lines.
    int saved = first.Find("info", "Game saved!", home);
    ASSERT_GT(saved, home);
    for (int i = home + 1; i < saved; ++i)
        EXPECT_NE(first.lines[static_cast<size_t>(i)].kind, "info") << i;
    EXPECT_EQ(first.lines.at(static_cast<size_t>(saved) + 1).text, "Game normally saved ");
    // The morning story played in Home before the walk to school: its pages in order, the key
    // prompt in front of Mum, and the front door leading on.
    int school = first.Find("scene", "School", home);
    std::vector<std::string> pages;
    for (size_t i = static_cast<size_t>(home); i < static_cast<size_t>(school); ++i)
        if (first.lines[i].kind == "dialogue" && first.lines[i].text != "(closed)")
            pages.push_back(first.lines[i].text);
    EXPECT_EQ(pages, (std::vector<std::string>{
                         "Mum: Wake up, sleepyhead! You'll be late for school.",
                         "Mum: Breakfast is on the table.", "A truck rumbles past outside.",
                         "Me: Mum left a note. I should say goodbye before I go.",
                         "Mum: Have a good day at school, love.", "The hall smells of pancakes."}));
    int prompt = first.Find("label", "[e] Check", home);
    EXPECT_GT(prompt, home);
    EXPECT_LT(prompt, school);
    // The branches the story took, from the event trace: the kettle whistled until its counter
    // reached three, Mum said goodbye because the morning was over, and the kitchen doorway
    // spoke its line on the first walk through.
    std::vector<std::string> branches;
    for (const std::string& t : first.Texts("event"))
        if (t.find("(ConditionCheck)") != std::string::npos) branches.push_back(t);
    EXPECT_EQ(branches, (std::vector<std::string>{
                            "MorningStory/MorningEvent step 10 (ConditionCheck) failed -> 7",
                            "MorningStory/MorningEvent step 10 (ConditionCheck) failed -> 7",
                            "MorningStory/MorningEvent step 10 (ConditionCheck) passed -> 11",
                            "MorningStory/Mum step 0 (ConditionCheck) passed -> 1",
                            "MorningStory/KitchenDoor step 0 (ConditionCheck) failed -> 1"}));
    int done =
        first.Find("event", "globalBoolean[1] false -> true (MorningStory/MorningEvent step 15)");
    int mum = first.Find("event", "MorningStory/Mum starts (KeyTrigger)", done);
    int frozen = first.Find("event", "globalFreeze on (MorningStory/Mum)", mum);
    int thawed = first.Find("event", "globalFreeze off (MorningStory/Mum)", frozen);
    ASSERT_GE(done, 0);
    EXPECT_GT(mum, done);
    EXPECT_GT(frozen, mum);
    EXPECT_LT(first.Find("dialogue", "Mum: Have a good day at school, love.", frozen), thawed);
    // The Save button and the way back to the menu each asked for an interstitial.
    EXPECT_EQ(first.Texts("ad"),
              (std::vector<std::string>{"interstitial requested", "interstitial requested"}));

    const nlohmann::json& d1 = first.dump;
    ASSERT_TRUE(d1.is_object());
    EXPECT_EQ(d1["scene"], "MainMenu");
    EXPECT_EQ(d1["prefs"]["string"]["sceneName"], "Home");
    EXPECT_EQ(d1["prefs"]["int"]["Day"], 2);  // day 1 from Home's SetDayOne, one night on the bus
    EXPECT_EQ(d1["prefs"]["int"]["Saved"], 1);
    EXPECT_FALSE(d1["prefs"]["string"].contains("sceneToLoad"));
    EXPECT_EQ(d1["ads"]["interstitialRequests"], 2);
    EXPECT_TRUE(d1["ads"]["initialized"]);

    // ---- second launch on the same preference file: continue ----
    ProgramRun second = Play("playthrough-continue.script", prefs);
    ASSERT_EQ(second.exitCode, 0);
    ExpectNoProblems(second);
    EXPECT_EQ(second.Texts("scene"), (std::vector<std::string>{"Splash", "Start", "LoadingScreen",
                                                               "Home", "Home", "MainMenu"}));
    int loaded = second.Find("info", "Game loaded!");
    ASSERT_GE(loaded, 0);
    EXPECT_EQ(second.lines.at(static_cast<size_t>(loaded) + 1).text, "Game Loaded ");
    EXPECT_LT(loaded, second.Find("scene", "LoadingScreen"));
    // The death, the game-over panel and the retry straight into the saved scene.
    int dead = second.Find("text", "GameController/Canvas/Info: Restarting Scene...");
    int over = second.Find("text", "GameController/Canvas/GameOver/Message: Game Over", dead);
    ASSERT_GE(dead, 0);
    ASSERT_GT(over, dead);
    EXPECT_NEAR(
        second.lines[static_cast<size_t>(over)].time - second.lines[static_cast<size_t>(dead)].time,
        3.0, 0.05);
    EXPECT_EQ(second.Texts("ad").size(), 3u);  // game over, retry, back to the menu

    const nlohmann::json& d2 = second.dump;
    ASSERT_TRUE(d2.is_object());
    EXPECT_EQ(d2["prefs"]["string"]["sceneName"], "Home");
    EXPECT_EQ(d2["prefs"]["int"]["Day"], 2);
    EXPECT_EQ(d2["prefs"]["int"]["Saved"], 1);
    EXPECT_EQ(d2["ads"]["interstitialRequests"], 3);
}

TEST_F(PlaythroughTest, TheLoadingSceneDeletesItsHandOffOnceItHasReadIt) {
    fs::path prefs = Dir() / "prefs.json";
    ProgramRun first = Play("playthrough.script", prefs);
    ASSERT_EQ(first.exitCode, 0);
    // Stopped in the loading scene, after it has started: the key the continue button wrote is
    // gone.
    ProgramRun loading = Play("playthrough-continue.script", prefs, {"--seconds", "6"});
    ASSERT_EQ(loading.exitCode, 0);
    EXPECT_EQ(loading.dump["scene"], "LoadingScreen");
    EXPECT_FALSE(loading.dump["prefs"]["string"].contains("sceneToLoad"));
    EXPECT_EQ(loading.dump["prefs"]["string"]["sceneName"], "Home");
}

TEST_F(PlaythroughTest, ASavedSceneThatIsNotInTheBuildLeadsToTheMainMenu) {
    fs::path prefs = Dir() / "prefs.json";
    std::ofstream(prefs)
        << R"({ "int": { "Day": 2 }, "float": {}, "string": { "sceneName": "Attic" } })";
    ProgramRun run = Play("playthrough-continue.script", prefs, {"--seconds", "17"});
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Texts("scene"),
              (std::vector<std::string>{"Splash", "Start", "LoadingScreen", "MainMenu"}));
    EXPECT_EQ(run.Texts("warning"),
              (std::vector<std::string>{"LoadingScreen on 'Loading': scene 'Attic' is not in the "
                                        "build; opening 'MainMenu' instead"}));
    EXPECT_EQ(run.dump["prefs"]["int"]["Day"], 2);
}

}  // namespace

namespace {

TEST_F(PlaythroughTest, PlayerWalksIntoATriggerVolumeWhileADoorSwingsOpenOnItsClip) {
    fs::path scenes = fs::path(SG_SOURCE_DIR) / "tests" / "game" / "scenes";
    ProgramRun run = Play((scenes / "trigger_and_door.script").string(), Dir() / "prefs.json",
                          {"--scene-file", (scenes / "trigger_and_door.jsonc").string()});
    ASSERT_EQ(run.exitCode, 0);
    ExpectNoProblems(run);
    int door = run.Find("animation", "DoorHinge plays door_open");
    int entered = run.Find("trigger", "Player entered Doorway");
    int left = run.Find("trigger", "Player left Doorway", entered);
    ASSERT_GE(door, 0);
    ASSERT_GE(entered, 0);
    ASSERT_GT(left, entered);
    EXPECT_NEAR(run.lines[static_cast<size_t>(door)].time, 1.0, 1e-3);
    EXPECT_NEAR(run.Object("DoorHinge")["rotation"][1].get<double>(), 90.0,
                1e-3);  // the clip held its end
    EXPECT_NEAR(run.Object("DoorHinge/Door")["position"][0].get<double>(), 1.0, 1e-3);
    EXPECT_NEAR(run.Object("DoorHinge/Door")["position"][2].get<double>(), 6.0, 1e-3);
    EXPECT_GT(run.Object("Player")["position"][2].get<double>(),
              4.5);  // walked through the doorway
    EXPECT_NEAR(run.Object("Player")["position"][1].get<double>(), 1.0, 0.05);  // on the floor
}

}  // namespace

namespace {

TEST_F(PlaythroughTest, TheSameScriptAndSeedGiveTheSameRunAndTheSameTrace) {
    const std::vector<std::string> trace = {"--trace", "events,input,render"};
    ProgramRun a = Play("playthrough.script", Dir() / "a.json", trace);
    ProgramRun b = Play("playthrough.script", Dir() / "b.json", trace);
    ASSERT_EQ(a.exitCode, 0);
    EXPECT_FALSE(a.Texts("render").empty());
    EXPECT_FALSE(a.Texts("input").empty());
    ASSERT_EQ(a.lines.size(), b.lines.size());
    for (size_t i = 0; i < a.lines.size(); ++i) {
        EXPECT_EQ(a.lines[i].time, b.lines[i].time) << i;
        EXPECT_EQ(a.lines[i].text, b.lines[i].text) << i;
    }
    EXPECT_EQ(a.dump.dump(), b.dump.dump());
}

}  // namespace

// No play scene leaves the player stuck, played through the real program: a fall off the floor
// is caught and the player put back (every story scene), a lost fight ends on the game-over
// panel with its retry and the pause menu's way back (the arena), and with the HUD switched off
// the pause button still leads out (Home).
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/ProgramRun.h"

namespace {

using sg::test::ProgramRun;
using sg::test::TranscriptLine;

class NoDeadEndsPlaythroughTest : public sg::test::ProgramTest {
protected:
    ProgramRun Run(const std::string& script, const std::vector<std::string>& more = {}) const {
        std::vector<std::string> arguments = {"--prefs", FreshPrefs().string(), "--script",
                                              (sg::test::Content() / "scripts" / script).string()};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return Play(arguments);
    }
};

TEST_F(NoDeadEndsPlaythroughTest, APlayerWhoRunsOffTheFloorIsCaughtAndPutBackInEveryStoryScene) {
    for (const char* scene :
         {"Home", "School", "City", "Clubbing", "Event", "Menu", "OldHouse", "Park"}) {
        ProgramRun run = Run("fall.script", {"--from", scene});
        ASSERT_EQ(run.exitCode, 0) << scene;
        ExpectNoProblems(run);
        EXPECT_EQ(run.Texts("scene"), std::vector<std::string>{scene});
        // Caught once, and out of the net on the next step.
        EXPECT_EQ(
            run.Count("trigger", "GameController/Player entered GameController/FallCatch/Net"), 1)
            << scene;
        int left = run.Find("trigger", "GameController/Player left GameController/FallCatch/Net");
        EXPECT_GT(left,
                  run.Find("trigger", "GameController/Player entered GameController/FallCatch/Net"))
            << scene;
        // Three seconds later it stands on the floor at the scene's entry point.
        const nlohmann::json& at = run.Object("GameController/Player")["position"];
        EXPECT_NEAR(at[1].get<double>(), 1.0, 0.05) << scene;
        EXPECT_LT(std::hypot(at[0].get<double>(), at[2].get<double>()), 1.5) << scene;
    }
}

TEST_F(NoDeadEndsPlaythroughTest, ALostFightEndsOnTheGameOverPanelWhoseRetryOpensTheArenaAgain) {
    ProgramRun run = Run("defeat.script", {"--from", "Arena"});
    ASSERT_EQ(run.exitCode, 0);
    ExpectNoProblems(run);
    EXPECT_EQ(run.Texts("scene"), (std::vector<std::string>{"Arena", "Arena", "MainMenu"}));
    const TranscriptLine* defeated = run.First("combat", "Fighter is defeated");
    const TranscriptLine* over =
        run.First("text", "GameController/Canvas/GameOver/Message: Game Over");
    ASSERT_NE(defeated, nullptr);
    ASSERT_NE(over, nullptr);
    EXPECT_NEAR(over->time - defeated->time, 3.0, 0.05);
    // The game over and the retry each asked for an interstitial, and the arena opened again
    // from its start: no second game over there, no second defeat.
    int retried = run.Find("scene", "Arena", run.Find("scene", "Arena") + 1);
    ASSERT_GT(retried, 0);
    EXPECT_GT(run.lines[static_cast<size_t>(retried)].time, over->time);
    EXPECT_EQ(run.Count("text", "GameController/Canvas/GameOver/Message: Game Over"), 1);
    EXPECT_EQ(run.Count("combat", "Fighter is defeated"), 1);
    // Its pause menu leads back to the main menu.
    int pause = run.Find("text", "GameController/Canvas/Pause/Title: Resume", retried);
    int menu = run.Find("text", "GameController/Canvas/Pause/Title: Main Menu", pause);
    EXPECT_GT(pause, retried);
    EXPECT_GT(menu, pause);
    EXPECT_GT(run.Find("scene", "MainMenu", menu), menu);
    EXPECT_EQ(run.Texts("ad").size(), 3u);  // game over, retry, the way to the menu
}

TEST_F(NoDeadEndsPlaythroughTest, WithTheHudSwitchedOffThePauseButtonStillLeadsBackToTheMenu) {
    ProgramRun run = Run("hud.script");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Find("text", "Menu/OptionsPanel/Hud: HUD: Off") >= 0, true);
    int home = run.Find("scene", "Home");
    ASSERT_GE(home, 0);
    // The head-up display is hidden (its save button takes no click) and nothing else is wrong.
    EXPECT_EQ(run.Texts("warning"),
              (std::vector<std::string>{"script line 11: 'GameController/Canvas/Overlay/Hud/Save' "
                                        "is inactive; the click does nothing"}));
    EXPECT_TRUE(run.Texts("error").empty());
    // The pause button beside it opens the pause menu, and "Main Menu" returns to the menu.
    int pause = run.Find("text", "GameController/Canvas/Pause/Title: Resume", home);
    int menu = run.Find("text", "GameController/Canvas/Pause/Title: Main Menu", pause);
    EXPECT_GT(pause, home);
    EXPECT_GT(menu, pause);
    EXPECT_GT(run.Find("scene", "MainMenu", menu), menu);
    EXPECT_EQ(run.dump["prefs"]["int"]["toggleHud"], 0);
}

}  // namespace

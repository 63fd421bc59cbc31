// The game's operations on the player package's game controller.
#include "platform/packages/ThirdPersonHUD.h"
#include "platform/prefs/PrefsStore.h"
#include "state/GameController.h"
#include "state/StateWorld.h"

namespace sg::test {
namespace {

// A play scene: the controller, its player and the objects its operations show and hide.
std::string PlayScene(const std::string& controllerFields) {
    // Two objects have names that differ only in case: HUD carries the ThirdPersonHUD component,
    // while Hud is the plain object the operations hide. The freshPlayer template takes effect
    // only when a test names it as playerPrefab in controllerFields, which selects respawning over
    // game over.
    return R"({
      "templates": { "freshPlayer": { "name": "Player", "tag": "Player" } },
      "objects": [
        { "name": "GameController", "components": [ { "component": "GameController", "respawnTimer": 1,
            "modar": { "ref": "GameOver" }, "hilang": { "ref": "Hud" }, "kontrol": { "ref": "Controls" },
            "kamera": { "ref": "Camera" })" +
           (controllerFields.empty() ? "" : ", " + controllerFields) + R"( } ] },
        { "name": "Player", "tag": "Player", "children": [ { "name": "Body" } ] },
        { "name": "HUD", "components": [ { "component": "ThirdPersonHUD" } ] },
        { "name": "GameOver", "active": false },
        { "name": "Hud" }, { "name": "Controls" },
        { "name": "Camera", "tag": "MainCamera" } ] })";
}

// Used as the MainMenu scene, this also tells whether a save left its mark: Warning starts hidden,
// and DataCorrupt shows it once Saved is set.
const char* kMenuWithCheck = R"({ "objects": [ { "name": "Warning", "active": false },
    { "name": "Check", "components": [ { "component": "DataCorrupt", "muncul": { "ref": "Warning" } } ] } ] })";

class GameControllerTest : public StateTest {
protected:
    // The first frame runs here, so the scene has started by the time a test calls the
    // controller's operations.
    void Build(const std::string& fields) {
        SetScenes({{"Home", PlayScene(fields)}, {"MainMenu", kMenuWithCheck}});
        Open("Home");
        Frames(1);
    }
    GameController& Controller() { return Get<GameController>("GameController"); }
    // Returns the messages recorded in the transcript, not the object named Hud.
    std::vector<std::string> Hud() { return world.transcript().Texts("hud"); }
};

TEST_F(GameControllerTest, DeathWithoutTemplateShowsRestartingThenGameOverAfterTheRespawnDelay) {
    Build("");
    Controller().OnCharacterDead(Object("Player"));
    EXPECT_EQ(Hud(), (std::vector<std::string>{"Restarting Scene..."}));
    EXPECT_EQ(Controller().deadPlayer.Get(), &Object("Player"));
    // About 0.96 s is just inside the respawnTimer of 1 s, and the next step crosses it. The panel
    // and the interstitial arrive then, not at the moment of death.
    RunFor(0.96f);
    EXPECT_FALSE(Object("GameOver").activeSelf());
    EXPECT_EQ(Interstitials(), 0);
    RunFor(0.06f);
    EXPECT_TRUE(Object("GameOver").activeSelf());
    EXPECT_FALSE(Object("Hud").activeSelf());
    EXPECT_EQ(Interstitials(), 1);
}

TEST_F(GameControllerTest, DeathWithInformationTextsOffGoesStraightToTheDelay) {
    Build(R"("displayInfoInFadeText": false)");
    Controller().OnCharacterDead(Object("Player"));
    EXPECT_TRUE(Hud().empty());
    RunFor(1.1f);
    EXPECT_TRUE(Object("GameOver").activeSelf());
}

TEST_F(GameControllerTest, DeathWithATemplateRespawnsInsteadOfGameOver) {
    Build(R"("playerPrefab": { "template": "freshPlayer" })");
    GameObject& first = Object("Player");
    Controller().OnCharacterDead(first);
    RunFor(1.1f);
    EXPECT_FALSE(Object("GameOver").activeSelf());
    EXPECT_EQ(Interstitials(), 0);
    ASSERT_TRUE(Controller().currentPlayer);
    EXPECT_NE(Controller().currentPlayer.Get(), &first);
    EXPECT_EQ(Hud(), (std::vector<std::string>{"Respawning..."}));
}

TEST_F(GameControllerTest, GameoverWithoutItsPanelIsReportedByTheLoopAndHidesNothing) {
    Build("");
    Controller().modar = nullptr;
    // Guard turns the failed reference into a logged error, so the test goes on. Hud staying
    // active shows that Gameover uses modar before it hides Hud; the other order would leave the
    // game hidden with no panel.
    world.Guard(&Controller(), "Gameover", [&] { Controller().Gameover(); });
    EXPECT_TRUE(Object("Hud").activeSelf());
    EXPECT_TRUE(LoggedContaining(LogLevel::Error, "unset reference 'modar'"));
}

TEST_F(GameControllerTest, SaveGamesStoresTheSceneMarksTheSaveAndWritesBothToTheFile) {
    PrefsStore file(folder.path() / "prefs.json");
    world.SetPrefs(&file);
    Build("");
    Controller().SaveGames();
    EXPECT_EQ(PlayerPrefs::GetString("sceneName"), "Home");
    EXPECT_EQ(PlayerPrefs::GetInt("Saved"), 1);
    EXPECT_EQ(Interstitials(), 1);
    // A second store loaded from the same path sees only what reached the disk, while the
    // PlayerPrefs checks above could be answered from memory.
    PrefsStore reread(folder.path() / "prefs.json");
    reread.Load();
    EXPECT_EQ(reread.GetString("sceneName"), "Home");
    EXPECT_EQ(reread.GetInt("Saved"), 1);
}

TEST_F(GameControllerTest, SaveGamesThatCannotWriteStillMarksTheSaveAndTheNextFlushCarriesIt) {
    // A plain file takes the place of the parent folder, so the preference file cannot be created
    // below it.
    WriteFile(folder.path() / "blocked", "not a folder");
    PrefsStore file(folder.path() / "blocked" / "prefs.json");
    world.SetPrefs(&file);
    Build("");
    Controller().SaveGames();
    EXPECT_EQ(PlayerPrefs::GetInt("Saved"), 1);
    EXPECT_TRUE(
        Logged(LogLevel::Error, "Game not saved: the preference file could not be written"));
    EXPECT_EQ(Interstitials(), 1);

    // Once a real folder is in place, the values still held in memory can be written, so a failed
    // save loses nothing if a later one succeeds.
    std::filesystem::remove(folder.path() / "blocked");
    std::filesystem::create_directories(folder.path() / "blocked");
    ASSERT_TRUE(PlayerPrefs::Save());
    PrefsStore reread(folder.path() / "blocked" / "prefs.json");
    reread.Load();
    EXPECT_EQ(reread.GetInt("Saved"), 1);
    EXPECT_EQ(reread.GetString("sceneName"), "Home");
}

TEST_F(GameControllerTest, DataCorruptShowsItsObjectOnceAnySaveHasSetSaved) {
    Build("");
    Controller().SaveGames();
    Open("MainMenu");
    Frames(1);
    EXPECT_TRUE(Object("Warning").activeSelf());
}

TEST_F(GameControllerTest, QuitgameHidesTheGameRemovesTheCameraAndReturnsToTheMenuLater) {
    Build(R"("respawnTimers": 2)");
    // The reference turns false once its object is destroyed, which is checked a frame after
    // Quitgame.
    Ref<GameObject> camera(&Object("Camera"));
    Controller().Quitgame();
    EXPECT_EQ(Interstitials(), 1);
    EXPECT_FALSE(Object("Hud").activeSelf());
    EXPECT_FALSE(Object("Controls").activeSelf());
    EXPECT_EQ(
        Hud(),
        (std::vector<std::string>{"Respawning..."}));  // the package's routine, with a display
    Frames(1);
    EXPECT_FALSE(camera);
    // Quitgame waits for respawnTimers, here 2 s, and not for the respawnTimer of 1 s: after about
    // 1.92 s Home is still active, and after about 2.04 s the menu has opened.
    RunFor(1.9f);
    EXPECT_EQ(ActiveScene(), "Home");
    RunFor(0.12f);
    EXPECT_EQ(ActiveScene(), "MainMenu");
}

TEST_F(GameControllerTest, QuitgameWithATemplateOnlyRespawns) {
    Build(R"("playerPrefab": { "template": "freshPlayer" })");
    Controller().Quitgame();
    RunFor(2);
    EXPECT_EQ(Interstitials(), 0);
    EXPECT_TRUE(Object("Hud").activeSelf());
    EXPECT_TRUE(Object("Camera").activeSelf());
    EXPECT_EQ(ActiveScene(), "Home");
}

class BacktomenuTable : public GameControllerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(BacktomenuTable, BacktomenuStripsAndOptionallyRemovesTheDeadBody) {
    bool destroyBody = GetParam();
    Build(destroyBody ? R"("destroyBodyAfterDead": true, "displayInfoInFadeText": false)"
                      : R"("displayInfoInFadeText": false)");
    GameObject& player = Object("Player");
    player.AddComponent<ThirdPersonHUD>();  // a behaviour the strip must take away
    Ref<GameObject> body(&player);
    Ref<GameObject> camera(&Object("Camera"));
    // Backtomenu works on the player recorded in deadPlayer, so the death has to come first.
    Controller().OnCharacterDead(player);
    Controller().Backtomenu();
    Frames(1);
    EXPECT_EQ(ActiveScene(), "MainMenu");
    EXPECT_FALSE(camera);
    // The package keeps its controller and player across loads; a kept body is only a body.
    EXPECT_EQ(static_cast<bool>(body), !destroyBody);
    if (body) {
        // The strip has taken the added ThirdPersonHUD away, and with its tag changed the leftover
        // body no longer matches a search for the Player tag.
        EXPECT_EQ(body->components().size(), 1u);  // only the transform
        EXPECT_EQ(body->tag, "Untagged");
    }
}

INSTANTIATE_TEST_SUITE_P(DestroyBody, BacktomenuTable, ::testing::Bool());

TEST_F(GameControllerTest, BacktomenuWithoutADeadPlayerOnlyOpensTheMenu) {
    Build("");
    // deadPlayer is still unset here, and the empty error log below shows that this is an accepted
    // case. One frame is enough because Backtomenu opens the menu without the delay Quitgame has.
    Controller().Backtomenu();
    Frames(1);
    EXPECT_EQ(ActiveScene(), "MainMenu");
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

}  // namespace
}  // namespace sg::test

// Saving the scene, continuing through the loading scene, and reopening after a game over.
#include "platform/prefs/PrefsStore.h"
#include "state/Gameovers.h"
#include "state/LoadGame.h"
#include "state/SaveGame.h"
#include "state/StateWorld.h"

namespace sg::test {
namespace {

// Home and School share this text, so a saved name can come only from the scene that is open, not
// from the scene's data.
const char* kSavingScene =
    R"({ "objects": [ { "name": "Saver", "components": [ { "component": "SaveGame" } ] } ] })";

// The menu has no SaveGame, so opening it leaves the sceneName a test has prepared, or its
// absence, as it was.
const char* kMenu = R"({ "objects": [ { "name": "Menu", "components": [
    { "component": "LoadGame" }, { "component": "LoadGames" }, { "component": "Gameovers" } ] } ] })";

class SaveLoadTest : public StateTest {
protected:
    // LoadingScreen is an empty scene here, so nothing in it consumes sceneToLoad and the tests
    // can read what the loader handed over. "Night" and "Nowhere" are left out of the list, and
    // some cases below depend on that.
    void SetUp() override {
        SetScenes({{"Menu", kMenu},
                   {"Home", kSavingScene},
                   {"School", kSavingScene},
                   {"City", EmptyScene()},
                   {"Start", EmptyScene()},
                   {"Event", EmptyScene()},
                   {"LoadingScreen", EmptyScene()}});
    }
    // The log is cleared after the first frame so that the exact comparisons in the tests see only
    // what the loader writes.
    void OpenMenu() {
        Open("Menu");
        Frames(1);
        log.Clear();
    }
};

TEST_F(SaveLoadTest, PlaySceneSavesItsOwnNameWhenItStartsAndWritesTheFile) {
    // The store has to be attached before the scene opens, because the save happens as the scene
    // starts.
    PrefsStore file(folder.path() / "prefs.json");
    world.SetPrefs(&file);
    PlayerPrefs::SetInt("Day", 3);
    Open("Home");
    Frames(1);
    EXPECT_EQ(PlayerPrefs::GetString("sceneName"), "Home");
    EXPECT_EQ(log.Texts(LogLevel::Info),
              (std::vector<std::string>{"Game saved!", "Game normally saved "}));
    EXPECT_EQ(Interstitials(), 0);  // only Save asks for one

    // A second store reads the file from disk, which shows that the values were really written and
    // are not just held in memory by the first one.
    PrefsStore reread(folder.path() / "prefs.json");
    reread.Load();
    EXPECT_EQ(reread.GetString("sceneName"), "Home");
    EXPECT_EQ(reread.GetInt("Day"), 3);  // saving leaves other keys alone
}

// Three openings with two log lines each make the six entries counted at the end.
TEST_F(SaveLoadTest, EveryOpeningOfTheSceneSavesAgain) {
    Open("Home");
    Frames(1);
    Open("School");
    Frames(1);
    EXPECT_EQ(PlayerPrefs::GetString("sceneName"), "School");
    Open("Home");
    Frames(1);
    EXPECT_EQ(PlayerPrefs::GetString("sceneName"), "Home");
    EXPECT_EQ(log.Texts(LogLevel::Info).size(), 6u);
}

TEST_F(SaveLoadTest, SaveButtonSavesRequestsAnInterstitialThenLogs) {
    Open("Home");
    Frames(1);
    // Drops the two lines and the name left by the automatic save at the start. With "elsewhere"
    // in the key, only the explicit Save call can bring "Home" back.
    log.Clear();
    PlayerPrefs::SetString("sceneName", "elsewhere");
    Get<SaveGame>("Saver").Save();
    EXPECT_EQ(PlayerPrefs::GetString("sceneName"), "Home");
    EXPECT_EQ(Interstitials(), 1);
    EXPECT_EQ(world.transcript().Texts("ad"), (std::vector<std::string>{"interstitial requested"}));
    EXPECT_EQ(log.Texts(LogLevel::Info),
              (std::vector<std::string>{"Game saved!", "Game normally saved "}));
}

// The name is set in memory before the write is tried, so a failed write loses the success message
// but not the value.
TEST_F(SaveLoadTest, SaveThatCannotReachTheFileIsNotReportedAsSaved) {
    // The store's folder is a plain file: every write fails.
    WriteFile(folder.path() / "blocked", "not a folder");
    PrefsStore file(folder.path() / "blocked" / "prefs.json");
    world.SetPrefs(&file);
    Open("Home");
    Frames(1);
    EXPECT_FALSE(Logged(LogLevel::Info, "Game saved!"));
    EXPECT_TRUE(
        Logged(LogLevel::Error, "Game not saved: the preference file could not be written"));
    EXPECT_EQ(PlayerPrefs::GetString("sceneName"), "Home");  // still in memory for a later flush
}

// Used by both loader tables, so the two can be compared row by row: for a saved "Night", LoadGame
// passes "Night" on and LoadGames passes "Home".
struct LoadCase {
    const char* saved;     // sceneName in the store; nullptr: missing
    const char* expected;  // sceneToLoad handed to the loading scene
};

class LoadGameTable : public SaveLoadTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadGameTable, LoadGameHandsTheSavedSceneOrStartToTheLoadingScene) {
    OpenMenu();
    // A null saved name skips the write, so the key stays missing, which is a different case from
    // an empty value.
    if (GetParam().saved) PlayerPrefs::SetString("sceneName", GetParam().saved);
    Get<LoadGame>("Menu").Load();
    // The frame gives the requested scene change time to take place before the active scene is
    // read.
    Frames(1);
    EXPECT_EQ(ActiveScene(), "LoadingScreen");
    EXPECT_EQ(PlayerPrefs::GetString("sceneToLoad"), GetParam().expected);
    EXPECT_EQ(log.Texts(LogLevel::Info),
              (std::vector<std::string>{"Game loaded!", "Game Loaded "}));
    EXPECT_EQ(Interstitials(), 0);
}

// "Night" is not in the build list and is still handed over unchanged: LoadGame replaces just a
// missing or empty name and leaves the check of the target to the loading scene.
INSTANTIATE_TEST_SUITE_P(SavedNames, LoadGameTable,
                         ::testing::Values(LoadCase{nullptr, "Start"}, LoadCase{"", "Start"},
                                           LoadCase{"School", "School"},
                                           LoadCase{"Night", "Night"}));

class LoadGamesTable : public SaveLoadTest, public ::testing::WithParamInterface<LoadCase> {};

// LoadGames differs from LoadGame in translating some saved names before the hand-over; the store
// key, the log lines and the scene opened are the same.
TEST_P(LoadGamesTable, LoadGamesRemapsOldSceneNames) {
    OpenMenu();
    if (GetParam().saved) PlayerPrefs::SetString("sceneName", GetParam().saved);
    Get<LoadGames>("Menu").Load();
    Frames(1);
    EXPECT_EQ(ActiveScene(), "LoadingScreen");
    EXPECT_EQ(PlayerPrefs::GetString("sceneToLoad"), GetParam().expected);
    EXPECT_EQ(log.Texts(LogLevel::Info),
              (std::vector<std::string>{"Game loaded!", "Game Loaded "}));
}

// Morning and Night become Home, and SchoolNight becomes School. The match is exact and
// case-sensitive, so "night" passes through as it is, and so do names without a mapping.
INSTANTIATE_TEST_SUITE_P(SavedNames, LoadGamesTable,
                         ::testing::Values(LoadCase{"Morning", "Home"}, LoadCase{"Night", "Home"},
                                           LoadCase{"SchoolNight", "School"},
                                           LoadCase{"School", "School"}, LoadCase{"Home", "Home"},
                                           LoadCase{"night", "night"}, LoadCase{"", "Start"},
                                           LoadCase{nullptr, "Start"}));

// No name is saved here, so starter is what ends up in sceneToLoad, while loader replaces
// LoadingScreen as the scene to open.
TEST_F(SaveLoadTest, LoadersUseTheirStarterAndLoaderProperties) {
    OpenMenu();
    auto& load = Get<LoadGames>("Menu");
    load.starter = "City";
    load.loader = "Event";
    load.Load();
    Frames(1);
    EXPECT_EQ(ActiveScene(), "Event");
    EXPECT_EQ(PlayerPrefs::GetString("sceneToLoad"), "City");
}

TEST_F(SaveLoadTest, LoaderNotInTheBuildIsReportedAndTheMenuStays) {
    OpenMenu();
    auto& load = Get<LoadGame>("Menu");
    // "Loading" is close to the registered "LoadingScreen" but not equal; names have to match in
    // full.
    load.loader = "Loading";
    load.Load();
    Frames(1);
    EXPECT_EQ(ActiveScene(), "Menu");
    EXPECT_TRUE(
        Logged(LogLevel::Error, "Scene 'Loading' is not in the build list; it cannot be opened"));
}

struct GameoverCase {
    const char* saved;
    const char* opened;
    bool warns;
};

class GameoversTable : public SaveLoadTest, public ::testing::WithParamInterface<GameoverCase> {};

// Unlike the two loaders above, Gameovers opens the saved scene itself: sceneToLoad is not
// written, the loading scene is not visited, and one interstitial is requested.
TEST_P(GameoversTable, GameoversReopensTheSavedSceneDirectly) {
    OpenMenu();
    if (GetParam().saved) PlayerPrefs::SetString("sceneName", GetParam().saved);
    Get<Gameovers>("Menu").Load();
    Frames(1);
    EXPECT_EQ(ActiveScene(), GetParam().opened);
    EXPECT_FALSE(PlayerPrefs::HasKey("sceneToLoad"));
    EXPECT_EQ(Interstitials(), 1);
    EXPECT_EQ(log.Texts(LogLevel::Info),
              (std::vector<std::string>{"Game loaded!", "Game Loaded "}));
    // A missing or empty name falls back to Event silently, since there is simply no save. A name
    // the build does not know falls back to the same scene, but with one warning.
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), GetParam().warns ? 1u : 0u);
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

INSTANTIATE_TEST_SUITE_P(SavedNames, GameoversTable,
                         ::testing::Values(GameoverCase{nullptr, "Event", false},
                                           GameoverCase{"", "Event", false},
                                           GameoverCase{"City", "City", false},
                                           // A save of a scene the build no longer has.
                                           GameoverCase{"Nowhere", "Event", true}));

}  // namespace
}  // namespace sg::test

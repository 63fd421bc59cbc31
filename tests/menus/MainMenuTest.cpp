// The main menu: the quick-save slot it stores, new game and continue through the scene flow,
// forgetting a slot chosen for loading, and the signed-in name.
#include "MenusWorld.h"
#include "platform/ui/Text.h"

namespace sg::test {
namespace {

// Builds a menu scene with a chosen quick-save slot and checks what the menu stores and which
// scene it hands over. Starting the scene writes the slot to the preferences, where slots 1 to 3
// are valid. New game and continue clear the slot picked for loading, store the next scene's name
// and go to the loading scene.
std::string MenuScene(int quickSaveSlot) {
    return R"({ "objects": [
        { "name": "Menu", "components": [
            { "component": "ButtonScene", "newGameSceneName": "Home" },
            { "component": "LoadGames" },
            { "component": "MainMenu", "quickSaveSlot": )" +
           std::to_string(quickSaveSlot) +
           R"(, "playerText": { "ref": "Who", "component": "Text" } } ] },
        { "name": "Who", "components": [ { "component": "Text" } ] } ] })";
}

class MainMenuTest : public MenusTest {
protected:
    void Build(int quickSaveSlot = 2) {
        SetScenes({{"Start", MenuScene(quickSaveSlot)},
                   {"LoadingScreen", BareScene()},
                   {"Home", PlayScene()}});
        Open("Start");
        Frames(1);
    }
};

TEST_F(MainMenuTest, StartingStoresTheQuickSaveSlotAndAnOutOfRangeOneFallsBackToSlotOne) {
    struct Case {
        int configured;
        int stored;
        bool warns;
    };
    for (const Case& c :
         {Case{2, 2, false}, Case{3, 3, false}, Case{0, 1, true}, Case{4, 1, true}}) {
        SCOPED_TRACE(c.configured);
        // Each count of warnings must cover one build alone; afterwards the log holds just the
        // messages for slot 4.
        log.Clear();
        Build(c.configured);
        EXPECT_EQ(PlayerPrefs::GetInt("quickSaveSlot"), c.stored);
        EXPECT_EQ(Warnings().size(), c.warns ? 1u : 0u);
    }
    EXPECT_TRUE(
        Logged(LogLevel::Warning,
               "MainMenu on 'Menu': quickSaveSlot 4 is not a slot (1 to 3); slot 1 is used"));
}

TEST_F(MainMenuTest, NewGameAndContinueForgetTheSlotChosenForLoadingAndHandOverTheirScene) {
    struct Case {
        const char* op;
        std::string saved;
        std::string handedOver;
    };
    // A new game ignores the saved School and hands over Home, the name set on the scene button.
    // Continue takes the saved name, and with an empty one hands over Start.
    for (const Case& c : {Case{"NewGame", "School", "Home"}, Case{"Continue", "School", "School"},
                          Case{"Continue", "", "Start"}}) {
        // The inner parentheses make a string first, as two character pointers cannot be added.
        SCOPED_TRACE(c.op + (" " + c.saved));
        // Reopens the menu, since the previous case ended in the loading scene.
        Build();
        PlayerPrefs::SetString("sceneName", c.saved);
        PlayerPrefs::SetInt("slotLoaded_", 2);
        Call("Menu", "MainMenu", c.op);
        EXPECT_FALSE(PlayerPrefs::HasKey("slotLoaded_"));
        EXPECT_EQ(PlayerPrefs::GetString("sceneToLoad"), c.handedOver);
        Frames(1);
        EXPECT_EQ(ActiveScene(), "LoadingScreen");
    }
}

TEST_F(MainMenuTest, ShowsWhoIsSignedIn) {
    Build();
    EXPECT_EQ(Get<Text>("Who").text, "Not signed in");
    PlayerPrefs::SetString("playerName", "Ana");
    // Reads the name again after it changed; the text was first filled when the scene started.
    Call("Menu", "MainMenu", "ShowPlayer");
    EXPECT_EQ(Get<Text>("Who").text, "Player: Ana");
}

}  // namespace
}  // namespace sg::test

// Save slots: saving from the pause menu, what a slot shows, loading it back to the saved place,
// deleting it, and the stored values that do not make a slot.
#include <cmath>
#include <functional>

#include "MenusWorld.h"
#include "menus/MenuKeys.h"
#include "menus/SaveSlot.h"
#include "platform/ui/Text.h"

namespace sg::test {
namespace {

// Slots 1 and 2 are usable. Slot 4 lies past the valid range of 1 to 3, so opening this screen
// gives one warning for it whatever is stored.
std::string LoadScreen() {
    return R"({ "objects": [
        { "name": "Session", "components": [ { "component": "MenuSession" } ] },
        { "name": "Slot1", "components": [ { "component": "Text" }, { "component": "SaveSlot", "slot": 1 } ] },
        { "name": "Slot2", "components": [ { "component": "Text" }, { "component": "SaveSlot", "slot": 2 } ] },
        { "name": "Slot4", "components": [ { "component": "Text" }, { "component": "SaveSlot", "slot": 4 } ] } ] })";
}

// The player starts at x 0 and z 0, away from the places the tests save, so a restored position
// can be told from the scene's own. There is no MenuSession here: when a test comes from the menu,
// the session at work is the one that scene brought.
std::string PlaySceneWithSaver() {
    return R"({ "objects": [
        { "name": "Player", "tag": "Player", "position": [0, 1, 0] },
        { "name": "Hud" },
        { "name": "Saver", "components": [ { "component": "SaveToSlot" } ] } ] })";
}

// Writes a slot's keys directly, without SaveToSlot, so that a test can store values a real save
// would not. The progress of 28.57 is shown rounded, as 29%. An inUse other than 1 makes the slot
// damaged.
void StoreSlot(int slot, const std::string& scene, int inUse = 1) {
    PlayerPrefs::SetInt(menus::SlotKey(slot), inUse);
    PlayerPrefs::SetString(menus::SlotNameKey(slot), "Ana, day 2");
    PlayerPrefs::SetString(menus::SlotSceneKey(slot), scene);
    PlayerPrefs::SetFloat(menus::SlotPercentageKey(slot), 28.57f);
    PlayerPrefs::SetFloat(menus::SlotPositionKey('x', slot), 4);
    PlayerPrefs::SetFloat(menus::SlotPositionKey('y', slot), 1);
    PlayerPrefs::SetFloat(menus::SlotPositionKey('z', slot), -3);
}

class SaveSlotTest : public MenusTest {
protected:
    // Sets up the scenes but opens none, so a test can still store values before the first scene
    // reads them. This list is also what "in the build" means in the warnings: 'Attic' is missing
    // from it on purpose.
    void Build() {
        SetScenes({{"Menu", LoadScreen()},
                   {"LoadingScreen", BareScene()},
                   {"Home", PlaySceneWithSaver()},
                   {"School", PlaySceneWithSaver()}});
    }
    std::string Shown(const std::string& path) { return Get<Text>(path).text; }
};

TEST_F(SaveSlotTest, SavingWritesEveryKeyOfTheQuickSaveSlotFromTheRunningGame) {
    Build();
    PlayerPrefs::SetString(menus::kPlayerName, "Ana");
    PlayerPrefs::SetInt("Day", 3);
    PlayerPrefs::SetInt(menus::kQuickSaveSlot, 2);
    Open("Home");
    Frames(1);
    // Moves the player off its start so that the saved numbers must come from the live object and
    // not from the scene text.
    Object("Player").transform().SetPosition({2.5f, 1, 7});
    Call("Saver", "SaveToSlot", "Save");

    EXPECT_EQ(PlayerPrefs::GetInt("slot_2"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("slot_saveName_2"), "Ana, day 3");
    EXPECT_EQ(PlayerPrefs::GetString("slot_sceneName_2"), "Home");
    // Day 3 gives 3 × 100 / 7, about 42.86.
    EXPECT_NEAR(PlayerPrefs::GetFloat("slot_savePercentage_2"), 300.0f / 7, 1e-4);
    // The position is stored twice, once under the general player keys and once under the slot's
    // own keys.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("player.position.x"), 2.5f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("player.position.z"), 7);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("slot_position_x_2"), 2.5f);
    // Saving to slot 2 must leave its neighbour unwritten.
    EXPECT_FALSE(PlayerPrefs::HasKey("slot_1"));
    EXPECT_EQ(MenuLines(), std::vector<std::string>{"Saved to slot 2: Home at (2.50, 1.00, 7.00)"});
}

TEST_F(SaveSlotTest, AQuickSaveSlotOutOfRangeSavesNothingAndSaysSo) {
    Build();
    // Valid slots are 1 to 3, so 9 has nowhere to go.
    PlayerPrefs::SetInt(menus::kQuickSaveSlot, 9);
    Open("Home");
    Frames(1);
    Call("Saver", "SaveToSlot", "Save");
    EXPECT_FALSE(PlayerPrefs::HasKey("slot_9"));
    // The general position key is missing too, so the refusal comes before the first write and
    // leaves no half-made save behind.
    EXPECT_FALSE(PlayerPrefs::HasKey("player.position.x"));
    EXPECT_TRUE(
        Logged(LogLevel::Warning, "Save slot 9 does not exist (slots are 1 to 3); nothing saved"));
}

TEST_F(SaveSlotTest, SlotsShowTheirSaveEmptyOrDamagedWithAWarningForEachDamagedOne) {
    struct Case {
        const char* name;
        std::function<void()> store;
        std::string shown;
        std::string warning;  // "" for none
    };
    // A slot is judged by its mark and its scene: the mark must be 1, and the scene must be named
    // and in the build. A bad progress does not damage it.
    const std::vector<Case> cases = {
        {"nothing stored", [] {}, "Slot 1: Empty", ""},
        {"a save", [] { StoreSlot(1, "School"); }, "Slot 1: Ana, day 2 | School | 29%", ""},
        {"a scene not in the build", [] { StoreSlot(1, "Attic"); }, "Slot 1: Damaged",
         "SaveSlot on 'Slot1': slot 1 is damaged: its scene 'Attic' is not in the build"},
        {"no scene", [] { StoreSlot(1, ""); }, "Slot 1: Damaged",
         "SaveSlot on 'Slot1': slot 1 is damaged: it names no scene"},
        {"an in-use mark other than 1", [] { StoreSlot(1, "Home", 7); }, "Slot 1: Damaged",
         "SaveSlot on 'Slot1': slot 1 is damaged: slot_1 holds 7, not 1"},
        {"a progress above 100",
         [] {
             // StoreSlot writes 28.57 first, so the 500 has to come after it. It is shown as 100%
             // with no warning.
             StoreSlot(1, "Home");
             PlayerPrefs::SetFloat(menus::SlotPercentageKey(1), 500);
         },
         "Slot 1: Ana, day 2 | Home | 100%", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stored values outlive a case, so the three real slots are emptied before the next one is
        // written.
        for (int slot = 1; slot <= 3; ++slot) menus::DeleteSlot(slot);
        log.Clear();
        Build();
        // Must run before the menu opens, because the slots read their keys then.
        c.store();
        Open("Menu");
        Frames(1);
        EXPECT_EQ(Shown("Slot1"), c.shown);
        std::vector<std::string> expected{
            "SaveSlot on 'Slot4': slot 4 is damaged: there is no "
            "slot 4 (slots are 1 to 3)"};
        // Slot1 stands before Slot4 in the scene and warns first, so its warning goes to the front
        // of the expected list.
        if (!c.warning.empty()) expected.insert(expected.begin(), c.warning);
        EXPECT_EQ(Warnings(), expected);
        EXPECT_EQ(Shown("Slot4"), "Slot 4: Damaged");
    }
}

TEST_F(SaveSlotTest, LoadingASlotOpensItsSceneAndPutsThePlayerWhereTheSaveWasMade) {
    Build();
    StoreSlot(2, "School");
    Open("Menu");
    Frames(1);
    // Load does not go straight to the saved scene. It notes the scene and the slot number in
    // PlayerPrefs and opens the loading scene, and the player is placed once the noted scene is
    // open.
    Call("Slot2", "SaveSlot", "Load");
    EXPECT_EQ(PlayerPrefs::GetString("sceneToLoad"), "School");
    EXPECT_EQ(PlayerPrefs::GetInt("slotLoaded_"), 2);
    Frames(2);
    ASSERT_EQ(ActiveScene(), "LoadingScreen");
    EXPECT_TRUE(PlayerPrefs::HasKey("slotLoaded_")) << "kept through the loading scene";
    // The test opens the saved scene itself, in place of a loading screen that would read
    // sceneToLoad.
    Open("School");
    Frames(2);
    Vector3 at = Object("Player").transform().position();
    // These are the values StoreSlot wrote, (4, 1, -3), where the scene's own start is (0, 1, 0).
    EXPECT_FLOAT_EQ(at.x, 4);
    EXPECT_FLOAT_EQ(at.y, 1);
    EXPECT_FLOAT_EQ(at.z, -3);
    // The choice is used up by the placing, which is why the second opening further down leaves
    // the player at x 0.
    EXPECT_FALSE(PlayerPrefs::HasKey("slotLoaded_"));
    EXPECT_EQ(MenuLines(),
              (std::vector<std::string>{"Loading slot 2 (School)",
                                        "Slot 2 loaded: player at (4.00, 1.00, -3.00)"}));
    // The scene opened again later keeps its own start position.
    Open("School");
    Frames(2);
    EXPECT_FLOAT_EQ(Object("Player").transform().position().x, 0);
}

TEST_F(SaveSlotTest, AnEmptyOrDamagedSlotIsNotLoaded) {
    Build();
    // Slot 1 is damaged, since its scene is not in the build, and slot 2 stays empty, so the two
    // refusals can be compared.
    StoreSlot(1, "Attic");
    Open("Menu");
    Frames(1);
    Call("Slot1", "SaveSlot", "Load");
    Call("Slot2", "SaveSlot", "Load");
    // Gives a wrongly started scene change time to happen before the active scene is checked.
    Frames(2);
    EXPECT_EQ(ActiveScene(), "Menu");
    EXPECT_FALSE(PlayerPrefs::HasKey("sceneToLoad"));
    EXPECT_FALSE(PlayerPrefs::HasKey("slotLoaded_"));
    EXPECT_TRUE(Logged(LogLevel::Warning,
                       "SaveSlot on 'Slot1': slot 1 cannot be loaded: its "
                       "scene 'Attic' is not in the build"));
    // An empty slot is an ordinary case and gets a menu line, while the damaged one gets a
    // warning.
    EXPECT_EQ(MenuLines(), std::vector<std::string>{"Slot 2 is empty"});
}

TEST_F(SaveSlotTest, DeletingASlotRemovesItsKeysAndShowsItEmpty) {
    Build();
    StoreSlot(2, "Home");
    // A second save stands beside the deleted one to show that Delete keeps to its own slot.
    StoreSlot(1, "School");
    Open("Menu");
    Frames(1);
    Call("Slot2", "SaveSlot", "Delete");
    for (const char* key : {"slot_2", "slot_saveName_2", "slot_sceneName_2",
                            "slot_savePercentage_2", "slot_position_x_2"})
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    // No frame has run and no scene has opened since Delete, so the call itself refreshes the
    // text.
    EXPECT_EQ(Shown("Slot2"), "Slot 2: Empty");
    EXPECT_EQ(Shown("Slot1"), "Slot 1: Ana, day 2 | School | 29%");
}

TEST_F(SaveSlotTest, ASlotChosenForLoadingIsForgottenWhenAnotherSceneOpensOrTheSlotIsGone) {
    Build();
    StoreSlot(2, "School");
    Open("Menu");
    Frames(1);
    // Sets the key by hand, as Load would leave it, so that a scene other than the slot's can be
    // opened next.
    PlayerPrefs::SetInt("slotLoaded_", 2);
    // Differs from the scene's start at x 0, so a player wrongly moved to it would show in the
    // check below.
    PlayerPrefs::SetFloat("player.position.x", 4);
    Open("Home");  // not the slot's scene: the player stays, the choice is forgotten
    Frames(2);
    EXPECT_FLOAT_EQ(Object("Player").transform().position().x, 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("slotLoaded_"));
    // Going to another scene is a normal choice, so the session drops the slot without a warning.
    EXPECT_FALSE(LoggedContaining(LogLevel::Warning, "MenuSession"));

    // Nothing was stored for slot 3, so there is no scene to match and no place to restore. The
    // number is forgotten all the same, this time with a warning.
    PlayerPrefs::SetInt("slotLoaded_", 3);  // an empty slot
    Open("School");
    Frames(2);
    EXPECT_FALSE(PlayerPrefs::HasKey("slotLoaded_"));
    EXPECT_FLOAT_EQ(Object("Player").transform().position().x, 0);
    EXPECT_TRUE(Logged(LogLevel::Warning,
                       "MenuSession on 'Session': the slot chosen for loading (3) is empty; the "
                       "player stays where the scene puts it"));
}

}  // namespace
}  // namespace sg::test

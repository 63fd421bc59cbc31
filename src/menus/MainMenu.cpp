/*
 * Turns the menu's actions into changes to the preference store followed by a call to a sibling
 * component. Start settles the quick-save slot before it fills in the name text. NewGame and
 * Continue share one order: find the sibling that opens the scene, drop the pending slot choice,
 * then call it. A missing sibling therefore ends the action with a warning and leaves the store as
 * it was.
 */
#include "menus/MainMenu.h"

#include "menus/MenuKeys.h"
#include "platform/ui/Text.h"
#include "state/LoadGame.h"
#include "state/SceneButtons.h"

namespace sg {

void MainMenu::Start() {
    // The check works on a copy, so the configured field keeps its value; a field of 0 or 4 is
    // stored as 1.
    int slot = quickSaveSlot;
    if (!menus::SlotInRange(slot)) {
        Debug::LogWarning(LogPrefix() + ": quickSaveSlot " + std::to_string(slot) +
                          " is not a slot (1 to " + std::to_string(menus::kSlotCount) +
                          "); slot 1 is used");
        slot = 1;
    }
    PlayerPrefs::SetInt(menus::kQuickSaveSlot, slot);
    ShowPlayer();
}

void MainMenu::ShowPlayer() {
    Text* shown = playerText.Get();
    if (!shown) return;
    std::string name = menus::PlayerName();
    shown->text = name.empty() ? "Not signed in" : "Player: " + name;
}

void MainMenu::NewGame() {
    auto* button = GetComponent<ButtonScene>();
    if (!button) {
        Debug::LogWarning(LogPrefix() + ": no ButtonScene on this object; no new game");
        return;
    }
    // A choice left pending would be picked up by MenuSession, which moves the player to the
    // shared position if the opened scene is that slot's scene.
    PlayerPrefs::DeleteKey(menus::kSlotLoaded);
    button->LoadScene(loader);
}

void MainMenu::Continue() {
    auto* load = GetComponent<LoadGames>();
    if (!load) {
        Debug::LogWarning(LogPrefix() + ": no LoadGames on this object; nothing to continue");
        return;
    }
    PlayerPrefs::DeleteKey(menus::kSlotLoaded);
    load->Load();
}

void MainMenu::Describe(Registry& r) {
    r.Component<MainMenu>("MainMenu")
        .Base<Behaviour>()
        .Doc(
            "The main menu: stores quickSaveSlot when it starts, shows the signed-in player, "
            "and starts a new game (ButtonScene) or continues (LoadGames) through the scene "
            "flow behaviours on its object, forgetting a slot chosen for loading.")
        .Field("quickSaveSlot", &MainMenu::quickSaveSlot,
               "the slot the pause menu's Save to slot writes (1 to 3)")
        .Field("playerText", &MainMenu::playerText, "Text showing the signed-in name")
        .Field("loader", &MainMenu::loader, "the loading scene new game opens")
        .Names(FieldRole::Scene)
        .Op("NewGame", &MainMenu::NewGame)
        .Op("Continue", &MainMenu::Continue)
        .Op("ShowPlayer", &MainMenu::ShowPlayer);
}

}  // namespace sg

/*
 * Makes the menu components, their store keys and their diagnostic output known to the registry.
 * RegisterMenus describes the component types first, then opens the "menus" module and attaches
 * the reset hook, the dump function and the key declarations, with loops adding the keys that
 * depend on a slot or an action. DumpMenus runs separately, when the section is dumped, and reads
 * the store and the live session rather than the World it is given. The binding table serves both,
 * so the dump and the declared keys cover the same actions.
 */
#include "menus/RegisterMenus.h"

#include <nlohmann/json.hpp>

#include "menus/InputBinding.h"
#include "menus/LevelList.h"
#include "menus/MainMenu.h"
#include "menus/MenuKeys.h"
#include "menus/MenuSession.h"
#include "menus/OptionControls.h"
#include "menus/SaveSlot.h"
#include "menus/SignIn.h"
#include "platform/core/Behaviour.h"
#include "platform/ui/InputField.h"

namespace sg {

namespace {

// The actions the content binds, with their default keys.
struct DefaultBinding {
    // Both pointers refer to string literals in the table below, so nothing has to be freed.
    const char* action;
    const char* key;
};
// A row added here gets a declared store key and a line in the dump without further changes. The
// action text becomes part of the store key through InputBinding::StoreKey, so renaming an action
// abandons the binding a player has stored under the old name.
constexpr DefaultBinding kBindings[] = {
    {"Vertical+", "W"}, {"Vertical-", "S"},   {"Horizontal-", "A"}, {"Horizontal+", "D"},
    {"e", "E"},         {"Submit", "Return"}, {"Fire1", "Mouse0"},  {"Fire2", "Mouse1"},
    {"Jump", "Space"},  {"Ghost", "G"}};

void DumpMenus(const World&, nlohmann::json& section) {
    nlohmann::json slots = nlohmann::json::array();
    for (int slot = 1; slot <= menus::kSlotCount; ++slot) {
        menus::SlotInfo info = menus::ReadSlot(slot);
        nlohmann::json s = {{"slot", slot}, {"state", menus::SlotStateName(info.state)}};
        // A damaged slot is dumped with the values found, which helps to see what is wrong with
        // it; an empty slot has only its number and state. A slot in use on day 1 shows a
        // percentage of about 14.29, not the rounded 14 of its label.
        if (info.state != menus::SlotState::Empty) {
            s["saveName"] = info.saveName;
            s["sceneName"] = info.sceneName;
            s["percentage"] = info.percentage;
        }
        slots.push_back(std::move(s));
    }
    nlohmann::json bindings = nlohmann::json::object();
    // The row's default key is handed over with the action, so each action appears in the dump
    // with a key name even when the player has bound nothing.
    for (const DefaultBinding& b : kBindings)
        bindings[b.action] = KeyCodeName(InputBinding::BoundKey(b.action, b.key));
    section["playerName"] = menus::PlayerName();
    // This is the number as stored, without a range check; 1 is reported while the key is absent.
    section["quickSaveSlot"] = PlayerPrefs::GetInt(menus::kQuickSaveSlot, 1);
    section["slots"] = std::move(slots);
    section["bindings"] = std::move(bindings);
    // Tells whether a MenuSession is alive, which is the case between the Awake of the first one
    // and its OnDestroy or a reset.
    section["session"] = MenuSession::instance != nullptr;
}

}  // namespace

void RegisterMenus(Registry& r) {
    InputField::Describe(r);
    MainMenu::Describe(r);
    SaveSlot::Describe(r);
    SaveToSlot::Describe(r);
    MenuSession::Describe(r);
    OptionSlider::Describe(r);
    OptionToggle::Describe(r);
    OptionChoice::Describe(r);
    LevelList::Describe(r);
    LevelEntry::Describe(r);
    InputBinding::Describe(r);
    SignIn::Describe(r);

    // The module handle is kept in a variable because the loops at the end go on adding keys to
    // it.
    auto module = r.Module("menus");
    module
        .OnReset([] {
            // Static state outlives a reset. If the old pointer stayed, the next MenuSession would
            // take itself for a duplicate in Awake and destroy its own object.
            MenuSession::instance = nullptr;
            InputBinding::ResetListening();
        })
        .DumpSection("menus", DumpMenus)
        .IntKey(menus::kQuickSaveSlot, 1,
                "the slot (1 to 3) of the pause menu's Save to slot; written by the main menu")
        .IntKey(menus::kSlotLoaded, 0,
                "the slot chosen for loading; the scene it opens places the player and deletes "
                "it (new game and continue delete it too)")
        .StringKey(menus::kPlayerName, "", "the signed-in player's name (local sign-in)")
        .IntKey(menus::kToggleHud, 1, "1 shows the head-up display in play scenes, 0 hides it")
        .StringKey(menus::kHudName, "", "the HUD switch's shown line (\"HUD: On\")")
        .FloatKey("soundValue", 1, "the sound effects volume, 0 to 1")
        .FloatKey("brightnessValue", 0.5f, "screen brightness, 0 to 1 (kept for the window)")
        .FloatKey("contrastValue", 0.5f, "screen contrast, 0 to 1 (kept for the window)")
        .IntKey("toggleFullscreen", 1, "fullscreen on (1) or off (kept for the window)")
        .IntKey("toggleVsync", 1, "vertical sync on (1) or off (kept for the window)")
        .IntKey("toggleShadows", 1, "shadows on (1) or off (kept for the window)")
        .IntKey("toggleAnisoFilt", 0, "anisotropic filtering on (1) or off (kept for the window)")
        .IntKey("toggleTextureQuality", 1, "full texture quality (1) or half (kept for the window)")
        .IntKey("toggleAntiAlias", 0, "anti-aliasing on (1) or off (kept for the window)")
        .IntKey("currentScreenResolutionCount", 0,
                "index of the chosen screen resolution in the options list")
        .FloatKey(menus::PlayerPositionKey('x'), 0, "where the next scene puts the player (x)")
        .FloatKey(menus::PlayerPositionKey('y'), 0, "where the next scene puts the player (y)")
        .FloatKey(menus::PlayerPositionKey('z'), 0, "where the next scene puts the player (z)");
    // The names come from the same functions that ReadSlot and WriteSlot use, so declarations and
    // accesses cannot drift apart. Each slot has seven keys, which makes 21 for three slots, and
    // raising kSlotCount extends the set. The texts that say "1 to 3" are literals and do not
    // follow it.
    for (int slot = 1; slot <= menus::kSlotCount; ++slot) {
        std::string n = std::to_string(slot);
        module.IntKey(menus::SlotKey(slot), 0, "save slot " + n + " in use (1)")
            .StringKey(menus::SlotNameKey(slot), "", "save slot " + n + "'s name")
            .StringKey(menus::SlotSceneKey(slot), "", "save slot " + n + "'s scene")
            .FloatKey(menus::SlotPercentageKey(slot), 0,
                      "save slot " + n + "'s progress in percent (the day out of 7)");
        for (char axis : {'x', 'y', 'z'})
            module.FloatKey(menus::SlotPositionKey(axis, slot), 0,
                            "save slot " + n + "'s player position (" + axis + ")");
    }
    // The declared default is empty, meaning that the player has bound nothing. The actual default
    // key appears only in the description, for example "(empty: W)" for Vertical+.
    for (const DefaultBinding& b : kBindings)
        module.StringKey(InputBinding::StoreKey(b.action), "",
                         std::string("the key bound to ") + b.action + " (empty: " + b.key + ")");
}

}  // namespace sg

/*
 * Shows, loads and deletes a numbered save slot, and writes the running game into the quick-save
 * slot. Neither component keeps slot data: each call goes through the menus functions, so a label
 * is only as fresh as its last Refresh. Loading is a hand-over through PlayerPrefs: the slot
 * number, position and scene name are stored first, then the loader scene is opened.
 */
#include "menus/SaveSlot.h"

#include <cstdio>

#include "menus/MenuKeys.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "state/SceneFlow.h"

namespace sg {

// An assigned label wins; otherwise this object is searched on each call. The result can be null,
// so callers test it.
Text* SaveSlot::Label() {
    if (Text* t = label.Get()) return t;
    return GetComponent<Text>();
}

void SaveSlot::Start() { Refresh(); }

void SaveSlot::Refresh() {
    menus::SlotInfo info = menus::ReadSlot(slot);
    // warned_ holds this to one warning however often Refresh runs; Delete clears it, so later
    // damage is reported again.
    if (info.state == menus::SlotState::Damaged && !warned_) {
        warned_ = true;
        Debug::LogWarning(LogPrefix() + ": slot " + std::to_string(slot) +
                          " is damaged: " + info.problem);
    }
    if (Text* t = Label()) t->text = menus::SlotLabel(info);
}

void SaveSlot::Load() {
    // Reads the slot afresh instead of trusting what the label shows. An empty or damaged slot
    // returns before any key is written, so an earlier hand-over stays as it was.
    menus::SlotInfo info = menus::ReadSlot(slot);
    if (info.state == menus::SlotState::Empty) {
        AddTranscriptLine("menu", "Slot " + std::to_string(slot) + " is empty");
        return;
    }
    if (info.state == menus::SlotState::Damaged) {
        Debug::LogWarning(LogPrefix() + ": slot " + std::to_string(slot) +
                          " cannot be loaded: " + info.problem);
        return;
    }
    // These keys must all be set before LoadScene, because they are how the choice outlives this
    // scene.
    PlayerPrefs::SetInt(menus::kSlotLoaded, slot);
    PlayerPrefs::SetFloat(menus::PlayerPositionKey('x'), info.position.x);
    PlayerPrefs::SetFloat(menus::PlayerPositionKey('y'), info.position.y);
    PlayerPrefs::SetFloat(menus::PlayerPositionKey('z'), info.position.z);
    PlayerPrefs::SetString(sceneflow::kSceneToLoad, info.sceneName);
    AddTranscriptLine("menu", "Loading slot " + std::to_string(slot) + " (" + info.sceneName + ")");
    SceneManager::LoadScene(loader);
}

void SaveSlot::Delete() {
    // The number is checked before anything is removed; a rejected one leaves the label and
    // warned_ alone.
    if (!menus::SlotInRange(slot)) {
        Debug::LogWarning(LogPrefix() + ": there is no slot " + std::to_string(slot) +
                          " to delete");
        return;
    }
    menus::DeleteSlot(slot);
    AddTranscriptLine("menu", "Slot " + std::to_string(slot) + " deleted");
    warned_ = false;
    Refresh();
}

void SaveSlot::Describe(Registry& r) {
    r.Component<SaveSlot>("SaveSlot")
        .Base<Behaviour>()
        .Doc(
            "One save slot of the load screen: shows its name, scene and progress (or Empty, "
            "or Damaged with a warning), loads it through the loading scene, deletes its keys.")
        .Field("slot", &SaveSlot::slot, "the slot number, 1 to 3")
        .Field("label", &SaveSlot::label, "Text of the slot's line; unset: the one on this object")
        .Field("loader", &SaveSlot::loader, "the loading scene")
        .Names(FieldRole::Scene)
        .Op("Refresh", &SaveSlot::Refresh)
        .Op("Load", &SaveSlot::Load)
        .Op("Delete", &SaveSlot::Delete);
}

// Everything is collected before WriteSlot, so a missing player leaves the slot's old contents
// untouched. Without a stored quick-save number, slot 1 is used.
void SaveToSlot::Save() {
    int slot = PlayerPrefs::GetInt(menus::kQuickSaveSlot, 1);
    GameObject* player = GameObject::FindWithTag("Player");
    if (!player) {
        Debug::LogWarning(LogPrefix() + ": no object tagged Player; nothing saved");
        return;
    }
    std::string scene = sceneflow::ActiveSceneName();
    int day = PlayerPrefs::GetInt("Day");
    std::string who = menus::PlayerName();
    // With no stored name and Day at 3, this gives "Player, day 3".
    std::string saveName =
        (who.empty() ? std::string("Player") : who) + ", day " + std::to_string(day);
    Vector3 at = player->transform().position();
    // A failed write ends here, so the transcript and the status text report only saves that
    // succeeded.
    if (!menus::WriteSlot(slot, saveName, scene, menus::Progress(), at)) return;
    char where[96];
    // snprintf stays within the buffer: very large coordinates are cut off, not written past its
    // end.
    std::snprintf(where, sizeof where, "(%.2f, %.2f, %.2f)", static_cast<double>(at.x),
                  static_cast<double>(at.y), static_cast<double>(at.z));
    AddTranscriptLine("menu",
                      "Saved to slot " + std::to_string(slot) + ": " + scene + " at " + where);
    if (Text* t = status.Get()) t->text = "Saved to slot " + std::to_string(slot);
}

void SaveToSlot::Describe(Registry& r) {
    r.Component<SaveToSlot>("SaveToSlot")
        .Base<Behaviour>()
        .Doc(
            "The pause menu's Save to slot: writes the quick-save slot (quickSaveSlot) with the "
            "player's name and day, the scene, the progress (the day out of 7) and the "
            "position of the object tagged Player, then flushes the store.")
        .Field("status", &SaveToSlot::status, "Text told which slot was written")
        .Op("Save", &SaveToSlot::Save);
}

}  // namespace sg

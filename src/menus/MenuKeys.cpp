/*
 * Maps save slots onto flat keys in PlayerPrefs and back. WriteSlot fills a slot's keys and the
 * shared player position; ReadSlot turns the keys into a SlotInfo and judges whether they make a
 * usable save; SlotLabel renders that result for display. All of them build their keys through the
 * small functions at the top and hold no state of their own, so the store is the single source of
 * truth.
 */
#include "menus/MenuKeys.h"

#include <cmath>
#include <cstdio>

#include "platform/core/Behaviour.h"
#include "state/SceneFlow.h"

namespace sg::menus {

// Writing, reading, deleting and registration all rely on these spellings; changing one makes
// existing saves unreadable under the new name.
std::string SlotKey(int slot) { return "slot_" + std::to_string(slot); }
std::string SlotNameKey(int slot) { return "slot_saveName_" + std::to_string(slot); }
std::string SlotSceneKey(int slot) { return "slot_sceneName_" + std::to_string(slot); }
std::string SlotPercentageKey(int slot) { return "slot_savePercentage_" + std::to_string(slot); }
std::string SlotPositionKey(char axis, int slot) {
    // The first literal is made a std::string because adding a char to a plain literal would move
    // the pointer instead of appending the letter.
    return std::string("slot_position_") + axis + "_" + std::to_string(slot);
}
std::string PlayerPositionKey(char axis) { return std::string("player.position.") + axis; }
bool SlotInRange(int slot) { return slot >= 1 && slot <= kSlotCount; }

const char* SlotStateName(SlotState state) {
    switch (state) {
        case SlotState::Empty:
            return "empty";
        case SlotState::InUse:
            return "in use";
        case SlotState::Damaged:
            return "damaged";
    }
    return "empty";
}

// Works in stages: a bad number or an unused slot returns early, otherwise all fields are read
// first and then checked. A damaged slot therefore still carries what was found in the store, and
// problem names the first check that failed.
SlotInfo ReadSlot(int slot) {
    SlotInfo info;
    info.slot = slot;
    if (!SlotInRange(slot)) {
        info.state = SlotState::Damaged;
        info.problem = "there is no slot " + std::to_string(slot) + " (slots are 1 to " +
                       std::to_string(kSlotCount) + ")";
        return info;
    }
    int inUse = PlayerPrefs::GetInt(SlotKey(slot));
    if (inUse == 0) return info;
    info.saveName = PlayerPrefs::GetString(SlotNameKey(slot));
    info.sceneName = PlayerPrefs::GetString(SlotSceneKey(slot));
    info.percentage = PlayerPrefs::GetFloat(SlotPercentageKey(slot));
    info.position = {PlayerPrefs::GetFloat(SlotPositionKey('x', slot)),
                     PlayerPrefs::GetFloat(SlotPositionKey('y', slot)),
                     PlayerPrefs::GetFloat(SlotPositionKey('z', slot))};
    info.state = SlotState::InUse;
    if (inUse != 1)
        info.problem = SlotKey(slot) + " holds " + std::to_string(inUse) + ", not 1";
    else if (info.sceneName.empty())
        info.problem = "it names no scene";
    else if (!SceneManager::IsInBuild(info.sceneName))
        info.problem = "its scene '" + info.sceneName + "' is not in the build";
    else if (!std::isfinite(info.position.x) || !std::isfinite(info.position.y) ||
             !std::isfinite(info.position.z))
        info.problem = "its position is not a number";
    if (!info.problem.empty()) info.state = SlotState::Damaged;
    // A broken percentage does not damage the slot. It must be replaced before the clamp, which
    // would turn positive infinity into 100 rather than 0.
    if (!std::isfinite(info.percentage)) info.percentage = 0;
    info.percentage = std::fmin(std::fmax(info.percentage, 0.0f), 100.0f);
    return info;
}

std::string SlotLabel(const SlotInfo& info) {
    std::string head = "Slot " + std::to_string(info.slot) + ": ";
    switch (info.state) {
        case SlotState::Empty:
            return head + "Empty";
        case SlotState::Damaged:
            return head + "Damaged";
        case SlotState::InUse:
            break;
    }
    // ReadSlot keeps the percentage within 0 to 100, so the longest text it leads to is "100%",
    // well within the buffer.
    char percent[16];
    std::snprintf(percent, sizeof percent, "%.0f%%", static_cast<double>(info.percentage));
    return head + info.saveName + " | " + info.sceneName + " | " + percent;
}

float Progress() {
    int day = PlayerPrefs::GetInt("Day");
    if (day < 0) day = 0;
    if (day > kDaysOfProgress) day = kDaysOfProgress;
    // Day 1 gives 100 * 1 / 7, about 14.29, which SlotLabel prints as 14%; day 9 is first cut to 7
    // and gives 100.
    return 100.0f * static_cast<float>(day) / static_cast<float>(kDaysOfProgress);
}

std::string PlayerName() { return PlayerPrefs::GetString(kPlayerName); }

// Scene name, percentage and position are stored as given; ReadSlot is where they are judged.
bool WriteSlot(int slot, const std::string& saveName, const std::string& sceneName,
               float percentage, const Vector3& position) {
    if (!SlotInRange(slot)) {
        Debug::LogWarning("Save slot " + std::to_string(slot) + " does not exist (slots are 1 to " +
                          std::to_string(kSlotCount) + "); nothing saved");
        return false;
    }
    PlayerPrefs::SetInt(SlotKey(slot), 1);
    PlayerPrefs::SetString(SlotNameKey(slot), saveName);
    PlayerPrefs::SetString(SlotSceneKey(slot), sceneName);
    PlayerPrefs::SetFloat(SlotPercentageKey(slot), percentage);
    const char axes[] = {'x', 'y', 'z'};
    const float values[] = {position.x, position.y, position.z};
    for (int i = 0; i < 3; ++i) {
        PlayerPrefs::SetFloat(SlotPositionKey(axes[i], slot), values[i]);
        // The shared position is kept equal to the slot just saved, since MenuSession places the
        // player from these keys and not from the slot's own.
        PlayerPrefs::SetFloat(PlayerPositionKey(axes[i]), values[i]);
    }
    // When the flush fails, the values set above are not rolled back, so false here does not mean
    // that the slot is unchanged.
    if (!PlayerPrefs::Save()) {
        Debug::LogWarning("Save slot " + std::to_string(slot) +
                          " is kept in memory only: the store could not be written");
        return false;
    }
    return true;
}

void DeleteSlot(int slot) {
    if (!SlotInRange(slot)) return;
    for (const std::string& key :
         {SlotKey(slot), SlotNameKey(slot), SlotSceneKey(slot), SlotPercentageKey(slot),
          SlotPositionKey('x', slot), SlotPositionKey('y', slot), SlotPositionKey('z', slot)})
        PlayerPrefs::DeleteKey(key);
    // A pending choice of this slot goes too, or MenuSession would later find the slot empty and
    // warn. The shared player position is left alone.
    if (PlayerPrefs::GetInt(kSlotLoaded) == slot) PlayerPrefs::DeleteKey(kSlotLoaded);
}

}  // namespace sg::menus

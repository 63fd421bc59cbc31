#pragma once
// The store keys of the menu screens and the save-slot records built on them. A slot N is the
// keys slot_N (1 while in use), slot_saveName_N, slot_sceneName_N, slot_savePercentage_N and
// the saved position slot_position_{x,y,z}_N; the shared player.position.{x,y,z} hold the
// position the next opened scene puts the player at (that of the slot last saved or loaded).
#include <string>

#include "platform/math/Vector3.h"

namespace sg::menus {

inline constexpr int kSlotCount = 3;
inline constexpr int kDaysOfProgress = 7;  // progress is the day out of the week's story

inline constexpr const char* kQuickSaveSlot = "quickSaveSlot";
inline constexpr const char* kSlotLoaded = "slotLoaded_";
inline constexpr const char* kPlayerName = "playerName";
inline constexpr const char* kToggleHud = "toggleHud";
inline constexpr const char* kHudName = "HUD_name";
inline constexpr const char* kBindingPrefix = "binding_";

std::string SlotKey(int slot);
std::string SlotNameKey(int slot);
std::string SlotSceneKey(int slot);
std::string SlotPercentageKey(int slot);
std::string SlotPositionKey(char axis, int slot);
std::string PlayerPositionKey(char axis);
bool SlotInRange(int slot);

enum class SlotState { Empty, InUse, Damaged };

struct SlotInfo {
    int slot = 0;
    SlotState state = SlotState::Empty;
    std::string saveName;
    std::string sceneName;
    float percentage = 0;
    Vector3 position;
    std::string problem;  // why a slot is damaged
};

// What the store holds for `slot`. A slot number outside 1..kSlotCount reads as damaged.
SlotInfo ReadSlot(int slot);
// "Slot 2: Ana, day 1 | Home | 14%", "Slot 1: Empty", "Slot 3: Damaged".
std::string SlotLabel(const SlotInfo& info);
const char* SlotStateName(SlotState state);

// Progress of the stored Day out of kDaysOfProgress, in percent (0..100).
float Progress();
// The signed-in player's name, "" when nobody signed in.
std::string PlayerName();

// Writes every key of `slot` from the running game and flushes the store; false (with a
// warning) when the number is out of range or the store could not be written.
bool WriteSlot(int slot, const std::string& saveName, const std::string& sceneName,
               float percentage, const Vector3& position);
// Removes every key of `slot`.
void DeleteSlot(int slot);

}  // namespace sg::menus

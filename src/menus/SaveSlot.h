#pragma once
// Save slots: an entry of the load screen (SaveSlot: shows, loads and deletes one slot) and the
// pause menu's "Save to slot" (SaveToSlot: saves the running game into the quick-save slot).
#include <string>

#include "platform/core/Behaviour.h"

namespace sg {

class Registry;
class Text;

class SaveSlot : public Behaviour {
public:
    int slot = 1;
    Ref<Text> label;  // the slot's line; unset: the Text on this object
    std::string loader = "LoadingScreen";

    void Start() override;
    void Refresh();
    // Hands the slot's scene to the loading scene; the scene, once open, puts the player at the
    // slot's position (MenuSession). An empty or damaged slot stays where it is.
    void Load();
    void Delete();

    static void Describe(Registry& r);

private:
    Text* Label();
    bool warned_ = false;
};

class SaveToSlot : public Behaviour {
public:
    Ref<Text> status;  // "Saved to slot 2"; unset: not shown

    // Saves into the stored quickSaveSlot: the scene, the player's position, the progress.
    void Save();

    static void Describe(Registry& r);
};

}  // namespace sg

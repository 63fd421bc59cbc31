/*
 * Builds the JSON scenes for the door kit tests and gives them short ways to drive and read the
 * kit. KitScene joins the shared assets, the kit root, a look camera and the caller's objects into
 * one scene text, which a test then loads. DoorsTest registers the door components, turns a key
 * press into input plus one frame, and reads the results back from the canvas objects by path.
 * Those paths and the asset ids must match the names in the JSON strings, so a rename in one place
 * has to be made in the other.
 */
#pragma once
// The door kit under test: a kit root (inventory, prompt display, door audio and their canvas),
// a look camera, and helpers to press keys and read the kit's state.
#include <string>

#include "doors/DoorAudioManager.h"
#include "doors/DoorInteractable.h"
#include "doors/DoorInteractor.h"
#include "doors/DoorInventory.h"
#include "doors/DoorItem.h"
#include "doors/DoorUIManager.h"
#include "doors/Key.h"
#include "doors/RegisterDoors.h"
#include "doors/Sound.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "support/WorldTest.h"

namespace sg::test {

// Assets every kit scene declares: two keys with the same name (different keys), sounds with and
// without a listing in the door audio's table, and their clips.
inline std::string KitAssets() {
    // A fragment, not a whole JSON object: it has no opening brace and ends in a comma, because
    // KitScene puts the brace before it and the "objects" list after it.
    return R"(
    "assets": {
      "click": { "asset": "AudioClip", "length": 0.2 },
      "unlockClip": { "asset": "AudioClip", "length": 1.5 },
      "k_red": { "asset": "Key", "keyName": "Red Key" },
      "k_red2": { "asset": "Key", "keyName": "Red Key" },
      "s_locked": { "asset": "Sound", "clip": { "asset": "click" } },
      "s_unlock": { "asset": "Sound", "clip": { "asset": "unlockClip" } },
      "s_open": { "asset": "Sound", "clip": { "asset": "click" } },
      "s_close": { "asset": "Sound", "clip": { "asset": "click" } },
      "s_pick": { "asset": "Sound", "clip": { "asset": "click" } },
      "s_unlisted": { "asset": "Sound", "clip": { "asset": "click" } },
      "s_noclip": { "asset": "Sound" }
    },
    "templates": {
      "slot": { "name": "Slot", "components": [
          { "component": "InventorySlot", "KeyImage": { "ref": "SlotImage", "component": "Image" },
            "KeyNameText": { "ref": "SlotText", "component": "RichText" } } ],
        "children": [ { "name": "SlotImage", "components": [ { "component": "Image" } ] },
                      { "name": "SlotText", "components": [ { "component": "RichText" } ] } ] }
    },)";
}

// The kit root, as scenes place it.
inline std::string KitObject() {
    // The sound table lists s_noclip but leaves out s_unlisted, so tests can tell a sound that has
    // no clip from one the door audio does not know. A sound added here also changes the number of
    // audio sources that ServicesTest expects.
    return R"(
      { "name": "DoorKit", "components": [
          { "component": "DoorInventory", "inventoryKey": "I" },
          { "component": "DoorUIManager",
            "interactTextBG": { "ref": "NameBG" }, "interactTextUI": { "ref": "Name", "component": "RichText" },
            "lockedDoorTextUI": { "ref": "Prompt", "component": "RichText" }, "lockedDoorUIBG": { "ref": "PromptBG" },
            "slotPrefab": { "template": "slot" }, "inventoryPanel": { "ref": "Panel" },
            "crosshairUI": { "ref": "Crosshair", "component": "Image" } },
          { "component": "DoorAudioManager", "sounds": [ { "asset": "s_locked" }, { "asset": "s_unlock" },
              { "asset": "s_open" }, { "asset": "s_close" }, { "asset": "s_pick" }, { "asset": "s_noclip" } ] } ],
        "children": [ { "name": "Canvas", "components": [ { "component": "Canvas" } ], "children": [
            { "name": "Crosshair", "components": [ { "component": "Image" } ] },
            { "name": "NameBG", "components": [ { "component": "CanvasGroup" } ], "children": [
                { "name": "Name", "components": [ { "component": "RichText" } ] } ] },
            { "name": "PromptBG", "components": [ { "component": "CanvasGroup" } ], "children": [
                { "name": "Prompt", "components": [ { "component": "RichText" } ] } ] },
            { "name": "Panel" } ] } ] })";
}

// A scene of the kit, a look camera at the origin facing +Z (use key E), and `objects`.
inline std::string KitScene(const std::string& objects, const std::string& extraAssets = "") {
    std::string assets = KitAssets();
    // The search runs over the assets alone, before the kit root is joined on, so it finds the
    // declaration of s_noclip and not its entry in the sound table. The comma is added here, so
    // `extraAssets` must not end with one.
    if (!extraAssets.empty()) assets.insert(assets.find("\"s_noclip\""), extraAssets + ",\n      ");
    // The comma before `objects` is written only when there are some; with an empty string it
    // would leave a trailing comma in the list.
    return "{" + assets + R"(
    "objects": [)" +
           KitObject() + R"(,
      { "name": "Eye", "position": [0, 1, 0], "components": [
          { "component": "Camera" }, { "component": "DoorInteractor", "interactionKey": "E" } ] })" +
           (objects.empty() ? "" : ",\n" + objects) + "\n    ] }";
}

class DoorsTest : public WorldTest {
protected:
    DoorsTest() : WorldTest({RegisterDoors}) {}

    // The tap is seen by the frame that follows, so a caller can check the outcome straight after
    // this returns.
    void Press(KeyCode key) {
        world.input().TapKey(key);
        Frames(1);
    }
    void Use() { Press(KeyCode::E); }

    DoorInventory& Inventory() { return DoorInventory::Instance(); }
    DoorUIManager& Ui() { return DoorUIManager::Instance(); }
    float PromptAlpha() { return Get<CanvasGroup>("DoorKit/Canvas/PromptBG").alpha; }
    std::string Prompt() { return Get<RichText>("DoorKit/Canvas/PromptBG/Prompt").text; }
    std::string Name() { return Get<RichText>("DoorKit/Canvas/NameBG/Name").text; }
    float NameAlpha() { return Get<CanvasGroup>("DoorKit/Canvas/NameBG").alpha; }
    Color Crosshair() { return Get<Image>("DoorKit/Canvas/Crosshair").color; }
    // Counts the panel's direct children. KitObject declares the panel empty, so each child is a
    // slot.
    int SlotCount() { return Object("DoorKit/Canvas/Panel").transform().childCount(); }
    // Compares asset ids, since k_red and k_red2 share one key name and could not be told apart by
    // it.
    bool Held(const std::string& keyId) {
        for (const auto& k : Inventory()._keyList)
            if (k->id == keyId) return true;
        return false;
    }
    // "sound" transcript lines that name `clipOwnerPart`.
    int SoundsPlayed() { return static_cast<int>(world.transcript().Texts("sound").size()); }
};

}  // namespace sg::test

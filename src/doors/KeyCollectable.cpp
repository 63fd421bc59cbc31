/*
 * Handles the pickup of a key object: it gives the key to the inventory, plays a sound, hides the
 * object and logs the pickup, in that order.
 */
#include "doors/KeyCollectable.h"

#include "doors/DoorAudioManager.h"
#include "doors/DoorInventory.h"
#include "doors/Key.h"
#include "doors/Sound.h"

namespace sg {

void KeyCollectable::KeyPickup() {
    // Leaves the object visible and usable when no key is assigned; the transcript line below also
    // needs the asset for its name.
    if (!keyScriptable) {
        Debug::LogWarning(LogPrefix() + ": keyScriptable is unset; the key is not picked up");
        return;
    }
    // AddKey ignores a key already held, but the sound, the hiding and the transcript line still
    // follow.
    DoorInventory::Instance().AddKey(keyScriptable);
    DoorAudioManager::Instance().Play(pickupSound, 0);
    gameObject().SetActive(false);
    AddTranscriptLine("door", "picked up " + keyScriptable->keyName);
}

void KeyCollectable::Describe(Registry& r) {
    r.Component<KeyCollectable>("KeyCollectable")
        .Base<Behaviour>()
        .Doc(
            "A key to pick up (with a DoorItem of doorType Key): adds keyScriptable to the "
            "inventory (once per Key asset), plays pickupSound and hides its object for good. "
            "Transcript: \"door: picked up <keyName>\".")
        .Field("keyScriptable", &KeyCollectable::keyScriptable, "Key asset granted")
        .Field("pickupSound", &KeyCollectable::pickupSound, "Sound asset played on pickup")
        .Op("KeyPickup", &KeyCollectable::KeyPickup);
}

}  // namespace sg

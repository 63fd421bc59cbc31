/*
 * Takes a snapshot of the door objects as JSON: the keys and their slots, the item being looked
 * at, the doors and their flags, automatic doors, delayed sounds, chairs and texture angles. It
 * only reads the components; each group is built as a local value and then moved into the section
 * under its own name. Groups with nothing to report are still written, as empty arrays or, for the
 * item, as null, so the section has the same names in each dump.
 */
#include "doors/DoorsDump.h"

#include <nlohmann/json.hpp>

#include "doors/AutomaticDoor.h"
#include "doors/BW_MCS.h"
#include "doors/DoorAudioManager.h"
#include "doors/DoorInteractable.h"
#include "doors/DoorInteractor.h"
#include "doors/DoorInventory.h"
#include "doors/DoorItem.h"
#include "doors/DoorUIManager.h"
#include "doors/Key.h"
#include "doors/RockingChair.h"
#include "doors/Sound.h"
#include "doors/autoDoorSlide.h"
#include "platform/core/Behaviour.h"
#include "platform/rendering/Renderer.h"

namespace sg {

namespace {
// An absent object becomes JSON null, so a slot whose object is gone still shows in the list.
nlohmann::json PathOrNull(const GameObject* go) {
    return go ? nlohmann::json(go->Path()) : nlohmann::json(nullptr);
}
// Rounded so that the last bits of float motion do not make dumps differ.
double Rounded(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; }
}  // namespace

void DumpDoors(const World&, nlohmann::json& section) {
    nlohmann::json keys = nlohmann::json::array();
    nlohmann::json slots = nlohmann::json::array();
    // Uses instance.Get() rather than Instance(), which raises a platform error when there is no
    // inventory; a scene without one dumps an empty list.
    if (DoorInventory* inventory = DoorInventory::instance.Get())
        for (const AssetRef<Key>& k : inventory->_keyList) keys.push_back(k ? k->id : "");
    if (DoorUIManager* ui = DoorUIManager::instance.Get())
        for (const auto& [k, slot] : ui->inventorySlots)
            slots.push_back({{"key", k ? k->id : ""}, {"slot", PathOrNull(slot.Get())}});
    section["keys"] = std::move(keys);
    section["slots"] = std::move(slots);

    nlohmann::json item = nullptr;
    for (DoorInteractor* interactor : FindObjectsOfType<DoorInteractor>())
        if (DoorItem* current = interactor->doorItem.Get()) {
            // nlohmann::json makes an object, not an array, from a list of two-element lists that
            // each start with a string. The first interactor found with a current item is the one
            // reported.
            item = {{"path", current->gameObject().Path()}, {"objectName", current->objectName}};
            break;
        }
    section["item"] = std::move(item);

    nlohmann::json doors = nlohmann::json::array();
    // The last entry's name depends on the kind: a door reports an angle, a drawer an offset. Both
    // are rounded to three decimals, so 45.12345 is written as 45.123.
    for (DoorInteractable* d : FindObjectsOfType<DoorInteractable>(true)) {
        bool isDoor = d->interactableType == DoorInteractable::InteractableType::Door;
        doors.push_back({{"path", d->gameObject().Path()},
                         {"type", isDoor ? "Door" : "Drawer"},
                         {"plankCount", d->plankCount},
                         {"isLocked", d->isLocked},
                         {"isUnlocking", d->isUnlocking},
                         {"isOpening", d->isOpening},
                         {"isClosing", d->isClosing},
                         {"doorOpen", d->doorOpen},
                         {isDoor ? "angle" : "offset", Rounded(d->OpenAmount())}});
    }
    section["doors"] = std::move(doors);

    nlohmann::json automatic = nlohmann::json::array();
    for (TwoSidedDoor* d : FindObjectsOfType<TwoSidedDoor>(true))
        automatic.push_back(
            {{"path", d->gameObject().Path()}, {"state", d->m_state}, {"locked", d->m_locked}});
    // Sliding doors share the array with two-sided doors but carry other fields; a reader tells
    // them apart by the presence of openDoors or state.
    for (autoDoorSlide* d : FindObjectsOfType<autoDoorSlide>(true))
        automatic.push_back({{"path", d->gameObject().Path()},
                             {"openDoors", d->openDoors},
                             {"inside", d->objectsInTriggerZone.size()}});
    section["automaticDoors"] = std::move(automatic);

    // Only entries whose play routine is still running are listed; finished ones are passed over.
    nlohmann::json pending = nlohmann::json::array();
    if (DoorAudioManager* audio = DoorAudioManager::instance.Get())
        for (const DoorAudioManager::Pending& p : audio->soundDelays)
            if (p.play.running())
                pending.push_back({{"sound", p.sound ? p.sound->id : ""}, {"at", p.dueAt}});
    section["pendingSounds"] = std::move(pending);

    nlohmann::json chairs = nlohmann::json::array();
    for (RockingChair* c : FindObjectsOfType<RockingChair>(true))
        chairs.push_back({{"path", c->gameObject().Path()},
                          {"isRocking", c->isRocking},
                          {"easing", c->easing()},
                          {"roll", Rounded(c->transform().eulerAngles().z)}});
    section["chairs"] = std::move(chairs);

    // What the house modules' rotators left behind: the texture angle in each renderer's block.
    nlohmann::json angles = nlohmann::json::array();
    // HasFloat is tested first so that renderers never given an angle are left out instead of
    // being listed with a meaningless value.
    for (MeshRenderer* r : FindObjectsOfType<MeshRenderer>(true))
        if (r->propertyBlock().HasFloat(TextureRotator::kAngle))
            angles.push_back(
                {{"path", r->gameObject().Path()},
                 {"angle", Rounded(r->propertyBlock().GetFloat(TextureRotator::kAngle))}});
    section["textureAngles"] = std::move(angles);
}

}  // namespace sg

/*
 * Routes a generic use of an object to the door, key or plank component beside it. Awake looks up
 * the one component that doorType calls for, and ObjectInteraction later switches on the same
 * doorType to call it, so the two switches must stay in step. ShowObjectName passes the object's
 * name to the shared prompt display.
 */
#include "doors/DoorItem.h"

#include "doors/DoorInteractable.h"
#include "doors/DoorUIManager.h"
#include "doors/KeyCollectable.h"
#include "doors/PlankInteractable.h"

namespace sg {

// Only the reference for the current doorType is filled. If doorType changes after this, the newly
// chosen reference is still unset and use does nothing until it is filled.
void DoorItem::Awake() {
    switch (doorType) {
        case DoorType::Door:
            doorController = GetComponent<DoorInteractable>();
            break;
        case DoorType::Key:
            keyCollectable = GetComponent<KeyCollectable>();
            break;
        case DoorType::Plank:
            plankInteractable = GetComponent<PlankInteractable>();
            break;
        case DoorType::None:
            break;
    }
}

void DoorItem::ShowObjectName(bool isActive) {
    // Returns for hide calls too, so an object that shows no name does not blank the display
    // either.
    if (!showObjectName) return;
    DoorUIManager::Instance().ShowName(objectName, isActive);
}

void DoorItem::ObjectInteraction() {
    switch (doorType) {
        case DoorType::Door:
            if (DoorInteractable* d = doorController.Get()) d->CheckDoor();
            break;
        case DoorType::Key:
            if (KeyCollectable* k = keyCollectable.Get()) k->KeyPickup();
            break;
        case DoorType::Plank:
            if (PlankInteractable* p = plankInteractable.Get()) p->RemovePlank();
            break;
        case DoorType::None:
            break;
    }
}

void DoorItem::Describe(Registry& r) {
    // A new kind needs an entry here, a case in Awake and a case in ObjectInteraction.
    r.Enum<DoorType>("DoorType", {{"None", DoorType::None},
                                  {"Door", DoorType::Door},
                                  {"Key", DoorType::Key},
                                  {"Plank", DoorType::Plank}});
    r.Component<DoorItem>("DoorItem")
        .Base<Behaviour>()
        .Doc(
            "Makes the object's own collider usable through the look ray (DoorInteractor). Use "
            "runs, by doorType, CheckDoor of the DoorInteractable, KeyPickup of the "
            "KeyCollectable or RemovePlank of the PlankInteractable on the same object; the "
            "component is looked up once, when the item is created, and without it use does "
            "nothing.")
        .Field("showObjectName", &DoorItem::showObjectName,
               "whether looking at it shows objectName (false: the name display is left as it is)")
        .Field("objectName", &DoorItem::objectName, "text shown while it is under the crosshair")
        .Field("doorType", &DoorItem::doorType, "None, Door, Key or Plank")
        .Op("ShowObjectName", &DoorItem::ShowObjectName)
        .Op("ObjectInteraction", &DoorItem::ObjectInteraction);
}

}  // namespace sg

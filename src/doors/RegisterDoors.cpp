/*
 * Enters the door components and assets into the registry and attaches the module's reset and dump
 * to it, so that a type takes part once its Describe is called here.
 */
#include "doors/RegisterDoors.h"

#include "doors/AutomaticDoor.h"
#include "doors/BW_MCS.h"
#include "doors/Bw_DragObject.h"
#include "doors/Door.h"
#include "doors/DoorAudioManager.h"
#include "doors/DoorInteractable.h"
#include "doors/DoorInteractor.h"
#include "doors/DoorInventory.h"
#include "doors/DoorItem.h"
#include "doors/DoorUIManager.h"
#include "doors/DoorsDump.h"
#include "doors/Doorx.h"
#include "doors/DrawerInteraction.h"
#include "doors/InventorySlot.h"
#include "doors/ItemSpawner.h"
#include "doors/Key.h"
#include "doors/KeyCollectable.h"
#include "doors/Pintu.h"
#include "doors/PlankInteractable.h"
#include "doors/RockingChair.h"
#include "doors/SimpleOpenClose.h"
#include "doors/Sound.h"
#include "doors/autoDoorSlide.h"
#include "platform/core/Behaviour.h"

namespace sg {

void RegisterDoors(Registry& r) {
    Key::Describe(r);
    Sound::Describe(r);
    InventorySlot::Describe(r);
    DoorUIManager::Describe(r);
    DoorAudioManager::Describe(r);
    DoorInventory::Describe(r);
    DoorItem::Describe(r);
    DoorInteractor::Describe(r);
    KeyCollectable::Describe(r);
    PlankInteractable::Describe(r);
    ItemSpawner::Describe(r);
    DoorInteractable::Describe(r);
    DoorTrigger::Describe(r);
    AutomaticDoor::Describe(r);
    SemiAutomaticDoor::Describe(r);
    autoDoorSlide::Describe(r);
    Door::Describe(r);
    Doorx::Describe(r);
    Pintu::Describe(r);
    SimpleOpenClose::Describe(r);
    // SimplePlayerUse has no header of its own; it comes with SimpleOpenClose.h.
    SimplePlayerUse::Describe(r);
    DrawerInteraction::Describe(r);
    RockingChair::Describe(r);
    BW_MCS::Describe(r);
    BW_MCS_Interior::Describe(r);
    BW_MCS_IgnoreShadowCastingSwitch::Describe(r);
    Bw_DragObject::Describe(r);

    // The reset clears class-wide statics, which no single component's end would clear. The lambda
    // captures nothing, so it can run long after this function has returned.
    r.Module("doors")
        .OnReset([] {
            // An empty handle lets the next caller of ClaimSingleInstance become the instance;
            // while an old one still lived, the newcomer's object would be destroyed instead.
            DoorInventory::instance = nullptr;
            DoorUIManager::instance = nullptr;
            DoorAudioManager::instance = nullptr;
            Bw_DragObject::Cam = nullptr;
        })
        .DumpSection("doors", DumpDoors);
}

}  // namespace sg

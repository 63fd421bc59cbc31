/*
 * Finds the item the player looks at and passes use on to it. Each frame Update casts a ray from
 * the centre of the view, remembers the DoorItem it hits, and calls that item's ObjectInteraction
 * when the key goes down; when none is found, ClearItem takes back the name and the highlight.
 * doorItem and hasItem_ are set and reset together.
 */
#include "doors/DoorInteractor.h"

#include "doors/DoorItem.h"
#include "doors/DoorUIManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/rendering/Camera.h"

namespace sg {

void DoorInteractor::Start() {
    _camera = GetComponent<Camera>();
    if (!_camera) Debug::LogWarning(LogPrefix() + ": no Camera on its object; the look ray is off");
}

void DoorInteractor::Update() {
    // Without a camera there is no view to look through (warned once, at start).
    if (!_camera) return;
    Vector3 origin = _camera->ViewportToWorldPoint(Vector3(0.5f, 0.5f, 0));
    RaycastHit hit;
    // Stays null when the ray misses and also when the hit object carries no DoorItem; both cases
    // end in ClearItem.
    DoorItem* item = nullptr;
    if (Physics::Raycast(origin, transform().forward(), &hit, rayDistance,
                         Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal))
        item = hit.collider->gameObject().GetComponent<DoorItem>();
    if (item) {
        doorItem = item;
        hasItem_ = true;
        // Repeated in each frame that finds an item, not only when the item changes.
        item->ShowObjectName(true);
        HighlightCrosshair(true);
    } else {
        ClearItem();
    }
    // Read after the update above, so the key acts on what this frame's ray found; after ClearItem
    // the reference is null and the key does nothing.
    if (DoorItem* current = doorItem.Get(); current && Input::GetKeyDown(interactionKey))
        current->ObjectInteraction();
}

void DoorInteractor::HighlightCrosshair(bool on) {
    DoorUIManager::Instance().HighlightCrosshair(on);
}

void DoorInteractor::ClearItem() {
    // Update calls this in each frame without an item, so only the first one resets the crosshair.
    // The test uses the flag because a destroyed item already reads as null in doorItem, and the
    // highlight would then stay on.
    if (!hasItem_) return;
    // An item destroyed while current cannot hide its name, but the crosshair still rests.
    if (DoorItem* current = doorItem.Get()) current->ShowObjectName(false);
    doorItem = nullptr;
    hasItem_ = false;
    HighlightCrosshair(false);
}

void DoorInteractor::Describe(Registry& r) {
    r.Component<DoorInteractor>("DoorInteractor")
        .Base<Behaviour>()
        .Doc(
            "The look ray; must sit on the object of the player's Camera. Each frame a ray of "
            "rayDistance from the centre of the view along this object's forward axis (every "
            "layer but \"Ignore Raycast\"; triggers as the physics setting says) finds the "
            "DoorItem on the collider's own object: its name shows and the crosshair turns red; "
            "interactionKey uses it. Needs a DoorUIManager in the game.")
        .Field("rayDistance", &DoorInteractor::rayDistance, "length of the look ray, world units")
        .Field("interactionKey", &DoorInteractor::interactionKey,
               "KeyCode that uses the item under the crosshair (None: items are named, never used)")
        .Field("doorItem", &DoorInteractor::doorItem, "run time: the DoorItem under the crosshair")
        .Names(FieldRole::State)
        .Field("_camera", &DoorInteractor::_camera,
               "run time: the Camera of this object, taken at start")
        .Names(FieldRole::State)
        .Op("HighlightCrosshair", &DoorInteractor::HighlightCrosshair)
        .Op("ClearItem", &DoorInteractor::ClearItem);
}

}  // namespace sg

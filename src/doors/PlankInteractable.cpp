/*
 * Takes one plank off a door by lowering the counter that the door itself holds, then reports what
 * is left.
 */
#include "doors/PlankInteractable.h"

#include "doors/DoorAudioManager.h"
#include "doors/DoorInteractable.h"
#include "doors/Sound.h"

namespace sg {

void PlankInteractable::RemovePlank() {
    DoorInteractable& door = *doorObject;
    // Keeps the count at 0 or above when more planks point at a door than it counts: from 1, two
    // pulls leave 0 and 0.
    if (door.plankCount > 0) --door.plankCount;
    DoorAudioManager::Instance().Play(removePlankSound, 0);
    gameObject().SetActive(false);
    // Reads the count after the lowering, so pulling one of 3 planks reports 2 left.
    AddTranscriptLine("door", "plank pulled from " + door.gameObject().Path() + " (" +
                                  std::to_string(door.plankCount) + " left)");
}

void PlankInteractable::Describe(Registry& r) {
    r.Component<PlankInteractable>("PlankInteractable")
        .Base<Behaviour>()
        .Doc(
            "A plank over a door (with a DoorItem of doorType Plank): lowers the plankCount of "
            "doorObject by 1 (never below 0), plays removePlankSound and hides its object for "
            "good. Transcript: \"door: plank pulled from <door path> (<n> left)\".")
        .Field("doorObject", &PlankInteractable::doorObject, "DoorInteractable it blocks")
        .Field("removePlankSound", &PlankInteractable::removePlankSound, "Sound asset played")
        .Op("RemovePlank", &PlankInteractable::RemovePlank);
}

}  // namespace sg

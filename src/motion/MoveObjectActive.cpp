/*
 * Places an object at a marker on Start and, in the derived component, shows it for a limited
 * time. Both go through Place, which checks the references and writes the transcript line.
 * MoveObjectActive activates the object, places it, then leaves the hiding to a coroutine.
 */
#include "motion/MoveObjectActive.h"

namespace sg {

bool MoveObjectToPosition::Place() {
    if (!objectToMove || !designatedPosition) {
        Debug::LogWarning(kUnassigned);
        return false;
    }
    // Both values are in world space, so the object's own parent does not shift the result; its
    // scale is left alone.
    objectToMove->transform().SetPositionAndRotation(designatedPosition->position(),
                                                     designatedPosition->rotation());
    AddTranscriptLine(
        "motion", objectToMove->Path() + " placed at " + designatedPosition->gameObject().Path());
    return true;
}

void MoveObjectToPosition::Start() { Place(); }

void MoveObjectActive::Start() {
    // Tested here as well as in Place, because SetActive needs the object first. Returning at once
    // also avoids a second warning and a pointless coroutine.
    if (!objectToMove || !designatedPosition) {
        Debug::LogWarning(kUnassigned);
        return;
    }
    // Activation comes before placement, so whatever runs inside SetActive still sees the old
    // position.
    objectToMove->SetActive(true);
    Place();
    StartCoroutine(HideLater());
}

Routine MoveObjectActive::HideLater() {
    // objectToMove is read only after the wait: if the field is reassigned in the meantime, the
    // new object is the one hidden.
    co_await Seconds(delay);
    // Removed meanwhile: there is nothing left to hide.
    if (GameObject* shown = objectToMove.Get()) {
        shown->SetActive(false);
        AddTranscriptLine("motion", shown->Path() + " hidden");
    }
}

void MoveObjectToPosition::Describe(Registry& r) {
    r.Component<MoveObjectToPosition>("MoveObjectToPosition")
        .Base<Behaviour>()
        .Doc(
            "When it first starts, puts objectToMove at the marker's world position and rotation "
            "(its active state is not touched). Either unset: the warning \"ObjectToMove or "
            "DesignatedPosition is not assigned.\" and nothing moves.")
        .Field("objectToMove", &MoveObjectToPosition::objectToMove, "the object to place")
        .Field("designatedPosition", &MoveObjectToPosition::designatedPosition,
               "the marker whose world position and rotation it takes");
}

void MoveObjectActive::Describe(Registry& r) {
    r.Component<MoveObjectActive>("MoveObjectActive")
        .Base<MoveObjectToPosition>()
        .Doc(
            "When it first starts, shows objectToMove at the marker's world position and rotation "
            "and hides it again after delay seconds of game time (0: on the next frame). Either "
            "unset: the warning \"ObjectToMove or DesignatedPosition is not assigned.\" and "
            "nothing "
            "changes. Re-activating its object does not repeat it.")
        .Field("delay", &MoveObjectActive::delay,
               "seconds of scaled game time the object stays shown");
}

}  // namespace sg

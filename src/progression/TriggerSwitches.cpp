/*
 * Three trigger handlers follow one pattern: a tag test drops colliders other than the player's,
 * then progression::Switch sets the object and writes a transcript line. Two switch a single
 * object to a fixed state; the third gives a list a configurable state and can then schedule its
 * own removal. None of them remembers an earlier entry, so entering again repeats the switch and
 * its line.
 */
#include "progression/TriggerSwitches.h"

#include "platform/physics/Collider.h"
#include "progression/Shown.h"

namespace sg {

void SetActiveTrigger::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player")) return;
    progression::Switch(muncul, true);
}

void SetNotActive::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player")) return;
    progression::Switch(hilang, false);
}

void setActiveOnPlayerEnter::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player")) return;
    // An unset element throws and ends the handler there: with the second of three unset, the
    // first is switched, the third is not, and the removal below is not scheduled.
    for (const Ref<GameObject>& o : objectsToSet) progression::Switch(o, active);
    // The removal is delayed, so until duration has passed another entry can run the loop again.
    // With an empty list nothing is switched, but the removal is still scheduled.
    if (selfDestroy) Destroy(gameObject(), duration);
}

void SetActiveTrigger::Describe(Registry& r) {
    r.Component<SetActiveTrigger>("SetActiveTrigger")
        .Base<Behaviour>()
        .Doc("Trigger volume: the player entering activates muncul.")
        .Field("muncul", &SetActiveTrigger::muncul, "the object shown (required)");
}

void SetNotActive::Describe(Registry& r) {
    r.Component<SetNotActive>("SetNotActive")
        .Base<Behaviour>()
        .Doc("Trigger volume: the player entering deactivates hilang.")
        .Field("hilang", &SetNotActive::hilang, "the object hidden (required)");
}

void setActiveOnPlayerEnter::Describe(Registry& r) {
    r.Component<setActiveOnPlayerEnter>("setActiveOnPlayerEnter")
        .Base<Behaviour>()
        .Doc(
            "Trigger volume: every entry of the player sets each object of objectsToSet, in "
            "order, to active; with selfDestroy this object is removed duration seconds later.")
        .Field("objectsToSet", &setActiveOnPlayerEnter::objectsToSet,
               "the objects switched (each required)")
        .Field("active", &setActiveOnPlayerEnter::active, "the state they are given")
        .Field("selfDestroy", &setActiveOnPlayerEnter::selfDestroy,
               "remove this object after an entry")
        .Field("duration", &setActiveOnPlayerEnter::duration,
               "seconds from the entry to the removal");
}

}  // namespace sg

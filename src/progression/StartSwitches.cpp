/*
 * Holds the delayed activation and the descriptions of the start switches, whose own Start bodies
 * sit inline in the header. Only setActiveDelay needs a coroutine: Start checks the target and
 * launches it, and the coroutine waits, then switches the object and reports it.
 */
#include "progression/StartSwitches.h"

#include "progression/Shown.h"

namespace sg {

void setActiveDelay::Start() {
    // Switch throws on an unset object, so an unset target ends here, before any wait begins.
    if (!targetObject) return;
    StartCoroutine(Activate());
}

Routine setActiveDelay::Activate() {
    // The wait runs on scaled time: a delay of 2 at half speed takes 4 real seconds. targetObject
    // is read only after the wait, so a target changed meanwhile is the one activated.
    co_await Seconds(delay);
    progression::Switch(targetObject, true);
}

void setActiveDelay::Describe(Registry& r) {
    r.Component<setActiveDelay>("setActiveDelay")
        .Base<Behaviour>()
        .Doc(
            "When the scene starts, if targetObject is set: activates it delay seconds of scaled "
            "time later (0: on the next frame).")
        .Field("targetObject", &setActiveDelay::targetObject, "the object activated")
        .Field("delay", &setActiveDelay::delay, "seconds of scaled time");
}

void setActiveOnAwake::Describe(Registry& r) {
    r.Component<setActiveOnAwake>("setActiveOnAwake")
        .Base<Behaviour>()
        .Doc("When the scene starts: activates its own object.");
}

void setPassiveOnAwake::Describe(Registry& r) {
    r.Component<setPassiveOnAwake>("setPassiveOnAwake")
        .Base<Behaviour>()
        .Doc("When the scene starts: deactivates its own object.");
}

void DisableAtStart::Describe(Registry& r) {
    r.Component<DisableAtStart>("DisableAtStart")
        .Base<Behaviour>()
        .Doc("When the scene starts: deactivates its own object.");
}

void DestroyObject::Describe(Registry& r) {
    r.Component<DestroyObject>("DestroyObject")
        .Base<Behaviour>()
        .Doc("When the scene starts: removes its own object duration seconds later.")
        .Field("duration", &DestroyObject::duration, "seconds until the removal");
}

// Inherits Start and the default duration of 1.5 from DestroyObject; only the registered name
// differs.
void DestroyObjectC::Describe(Registry& r) {
    r.Component<DestroyObjectC>("DestroyObjectC")
        .Base<DestroyObject>()
        .Doc("When the scene starts: removes its own object duration seconds later.");
}

}  // namespace sg

/*
 * Counts scaled time up to kDuration once and then switches the target on: Start hides the target
 * and sets the running flag, and Update adds up frames while that flag is set.
 */
#include "clock/Stopwatch.h"

namespace sg {

void Stopwatch::Start() {
    if (GameObject* o = targetObject.Get()) o->SetActive(false);
    // timer is not reset here, so a scene value of 590 leaves 10 seconds to run.
    isTimerRunning = true;
}

void Stopwatch::Update() {
    if (!isTimerRunning) return;
    timer += Time::deltaTime();
    if (timer < kDuration) return;
    // Cleared so that the count fires only once. Calling ActivateTargetObject from elsewhere does
    // not clear it, and the count then runs on.
    isTimerRunning = false;
    ActivateTargetObject();
}

void Stopwatch::ActivateTargetObject() {
    GameObject* o = targetObject.Get();
    if (!o) {
        Debug::LogWarning("Target object not assigned!");
        return;
    }
    o->SetActive(true);
}

void Stopwatch::Describe(Registry& r) {
    r.Component<Stopwatch>("Stopwatch")
        .Base<Behaviour>()
        .Doc(
            "Hides targetObject when the scene starts and activates it after 600 s of scaled "
            "time; without a target it warns \"Target object not assigned!\".")
        .Field("targetObject", &Stopwatch::targetObject, "the object activated")
        .Field("timer", &Stopwatch::timer, "seconds of scaled time counted")
        .Names(FieldRole::State)
        .Field("isTimerRunning", &Stopwatch::isTimerRunning, "counting; set when the scene starts")
        .Names(FieldRole::State)
        .Op("ActivateTargetObject", &Stopwatch::ActivateTargetObject);
}

}  // namespace sg

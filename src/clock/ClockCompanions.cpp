/*
 * Small behaviours that write to or watch a clock held in a Ref. TimeController overwrites the
 * clock's fields directly, AddTime and TimeChanger go through its shift methods, which carry
 * minutes into hours and log the result, and TimeBasedActivator polls the hour. The clock loads
 * its saved time in its own Start, so the time left by TimeController or AddTime at scene start
 * depends on which Start runs first. The references are used without a test and must be set in the
 * scene.
 */
#include "clock/ClockCompanions.h"

#include "clock/CustomClockUI.h"

namespace sg {

void TimeController::Start() {
    // Taken as they are: the clock's tick normalises only minutes reaching 60 and hours 24.
    customClock->minutes = minuteschange;
    customClock->hours = hourschange;
}

// With the default of 10, a clock at 9:55 reaches 65 minutes, which carries to 10:05.
void AddTime::Start() { clockScript->ShiftForwards(minutesToAdd); }

void TimeChanger::AddMinutes(int amount) { clockScript->ShiftForwards(amount); }

// Borrows whole hours when the minutes go below 0: 0:10 less 30 is -20, one hour is taken, and the
// clock shows 23:40.
void TimeChanger::SubtractMinutes(int amount) { clockScript->ShiftBackwards(amount); }

void TimeBasedActivator::Update() {
    // Without this latch the target would be switched on again in each frame of the hour, even
    // after something else had hidden it. A scene that stores isActivated as true never fires.
    if (isActivated) return;
    // Tests for equality, so a shift that jumps from 11 to 13 does not fire an activation set for
    // 12; it waits until the clock comes round to that hour.
    if (clockScript->hours != activationHour) return;
    targetObject->SetActive(true);
    isActivated = true;
    Debug::Log("Object activated at hour: " + std::to_string(activationHour));
}

void TimeController::Describe(Registry& r) {
    r.Component<TimeController>("TimeController")
        .Base<Behaviour>()
        .Doc("When the scene starts: sets the clock to hourschange:minuteschange, as they are.")
        .Field("customClock", &TimeController::customClock, "the clock set (required)")
        .Field("minuteschange", &TimeController::minuteschange, "minute given to the clock")
        .Field("hourschange", &TimeController::hourschange, "hour given to the clock");
}

void AddTime::Describe(Registry& r) {
    r.Component<AddTime>("AddTime")
        .Base<Behaviour>()
        .Doc(
            "When the scene starts: moves the clock minutesToAdd forwards (past 23 the hour "
            "becomes 0) and logs \"Time changed: h:m\".")
        .Field("clockScript", &AddTime::clockScript, "the clock shifted (required)")
        .Field("minutesToAdd", &AddTime::minutesToAdd,
               "minutes added; a negative amount is added as it is");
}

void TimeChanger::Describe(Registry& r) {
    r.Component<TimeChanger>("TimeChanger")
        .Base<Behaviour>()
        .Doc(
            "Buttons and story steps shift the clock: AddMinutes(n) forwards (past 23 the hour "
            "becomes 0), SubtractMinutes(n) backwards (hour 0 steps back to 23); each logs "
            "\"Time changed: h:m\".")
        .Field("clockScript", &TimeChanger::clockScript, "the clock shifted (required)")
        .Op("AddMinutes", &TimeChanger::AddMinutes)
        .Op("SubtractMinutes", &TimeChanger::SubtractMinutes);
}

void TimeBasedActivator::Describe(Registry& r) {
    r.Component<TimeBasedActivator>("TimeBasedActivator")
        .Base<Behaviour>()
        .Doc(
            "Every frame until it fires: on the first frame the clock's hour equals "
            "activationHour (minutes are not looked at), activates targetObject and logs "
            "\"Object activated at hour: h\". Fires once per scene opening.")
        .Field("clockScript", &TimeBasedActivator::clockScript, "the clock watched (required)")
        .Field("targetObject", &TimeBasedActivator::targetObject, "the object activated (required)")
        .Field("activationHour", &TimeBasedActivator::activationHour, "the hour watched for")
        .Field("isActivated", &TimeBasedActivator::isActivated, "set once it has fired");
}

}  // namespace sg

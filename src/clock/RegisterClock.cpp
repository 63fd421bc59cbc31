/*
 * Makes the clock behaviours known to the registry and supplies the module's state dump.
 * RegisterClock runs the Describe of each behaviour, then declares the module with its dump
 * section and integer keys. DumpClock is handed over as a callback and searches for the components
 * afresh on each call, so it holds no state between dumps.
 */
#include "clock/RegisterClock.h"

#include <nlohmann/json.hpp>

#include "clock/ClockCompanions.h"
#include "clock/CustomClockUI.h"
#include "clock/FogAndSkyboxTransition.h"
#include "clock/Stopwatch.h"
#include "clock/TimeOfDay.h"
#include "platform/core/Behaviour.h"

namespace sg {

namespace {
void DumpClock(const World&, nlohmann::json& section) {
    // Starting from json::array() keeps the section's shape stable: with no clock found the dump
    // has an empty array, where a default json value would be null.
    nlohmann::json clocks = nlohmann::json::array();
    // The text comes from DisplayText, so it follows the current fields (7 and 5 give "07:05") and
    // needs no clockText.
    for (CustomClockUI* c : FindObjectsOfType<CustomClockUI>(true))
        clocks.push_back({{"path", c->gameObject().Path()},
                          {"hours", c->hours},
                          {"minutes", c->minutes},
                          {"elapsedTime", c->elapsedTime},
                          {"text", c->DisplayText()}});
    nlohmann::json activators = nlohmann::json::array();
    for (TimeBasedActivator* a : FindObjectsOfType<TimeBasedActivator>(true))
        activators.push_back({{"path", a->gameObject().Path()},
                              {"activationHour", a->activationHour},
                              {"fired", a->isActivated}});
    nlohmann::json stopwatches = nlohmann::json::array();
    for (Stopwatch* s : FindObjectsOfType<Stopwatch>(true))
        stopwatches.push_back({{"path", s->gameObject().Path()},
                               {"running", s->isTimerRunning},
                               {"timer", s->timer}});
    // The local arrays are moved into the section to spare a copy and must not be read after this.
    section["clocks"] = std::move(clocks);
    section["activators"] = std::move(activators);
    section["stopwatches"] = std::move(stopwatches);
}
}  // namespace

void RegisterClock(Registry& r) {
    CustomClockUI::Describe(r);
    TimeController::Describe(r);
    AddTime::Describe(r);
    TimeChanger::Describe(r);
    TimeBasedActivator::Describe(r);
    Stopwatch::Describe(r);
    FogColorChanger::Describe(r);
    LightingColorChanger::Describe(r);
    SkyboxChanger::Describe(r);
    FogAndSkyboxTransition::Describe(r);

    // The saved-time keys reuse the constants that SaveTime and LoadTime use, so they cannot drift
    // apart. "Time" is a literal and has to match the default of prefs in TimeOfDay.h.
    r.Module("clock")
        .DumpSection("clock", DumpClock)
        .IntKey(CustomClockUI::kSavedHours, 0,
                "the clock's hour, written by SaveTime; loaded with SavedMinutes when both exist")
        .IntKey(CustomClockUI::kSavedMinutes, 0, "the clock's minute, written by SaveTime")
        .IntKey("Time", 0,
                "1 is night for the ambience (FogColorChanger, LightingColorChanger, "
                "SkyboxChanger); written by a scene's SetPref");
    // QualityLevel, which FogColorChanger reads for its fog distance, is the settings' key.
}

}  // namespace sg

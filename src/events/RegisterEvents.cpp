/*
 * Connects the event system to the registry: type descriptions, a state dump and a reset.
 * RegisterEvents passes the registry to each behaviour's Describe, then attaches two callbacks to
 * the events module. DumpEvents reads the class-wide state of EventActivator and EventSetting
 * along with the progress of the activators, and ResetEventState leaves the reset to those two
 * classes.
 */
#include "events/RegisterEvents.h"

#include <nlohmann/json.hpp>
#include <string>

#include "events/AnimateText.h"
#include "events/DialoguePanels.h"
#include "events/EventActivator.h"
#include "events/EventSetting.h"
#include "events/FadeImage.h"
#include "events/MoveImage.h"
#include "events/MovingLookingEvent.h"
#include "events/PlayerActivateEvent.h"
#include "events/PlayerSwitches.h"
#include "events/ShakeScreen.h"
#include "events/SpawnCondition.h"
#include "events/ToggleTextVisibility.h"
#include "platform/core/Behaviour.h"

namespace sg {

namespace {

// The `events` section: the freeze flag, the variables that differ from their defaults (by
// index), and every event object with its progress.
void DumpEvents(const World&, nlohmann::json& events) {
    events["globalFreeze"] = EventActivator::globalFreeze;
    // Objects keyed by index keep the dump short: if only globalInt[3] is set, to 5, the ints hold
    // the single key 3 with the value 5.
    nlohmann::json booleans = nlohmann::json::object();
    nlohmann::json ints = nlohmann::json::object();
    for (int i = 0; i < kEventVariableCount; ++i) {
        if (EventSetting::globalBoolean[static_cast<size_t>(i)]) booleans[std::to_string(i)] = true;
        // Zero is left out here, like false above, so a reader of the dump must take a missing
        // index as the default value.
        if (int v = EventSetting::globalInt[static_cast<size_t>(i)]; v != 0)
            ints[std::to_string(i)] = v;
    }
    events["globalBoolean"] = std::move(booleans);
    events["globalInt"] = std::move(ints);
    nlohmann::json activators = nlohmann::json::array();
    // An array, not an object keyed by path, so two activators with the same path both keep their
    // entry.
    for (EventActivator* a : FindObjectsOfType<EventActivator>(true)) {
        activators.push_back({{"path", a->gameObject().Path()},
                              {"runEvent", a->runEvent},
                              {"eventRunning", a->eventRunning}});
    }
    events["activators"] = std::move(activators);
}

void ResetEventState() {
    // The state sits in static members, which outlive any single object, so it needs an explicit
    // reset. Another class with such state would have to be added here.
    EventActivator::ResetClassState();
    EventSetting::ResetClassState();
}

}  // namespace

void RegisterEvents(Registry& r) {
    // A behaviour missing from this list is not described to the registry. Enumerations are
    // registered inside the Describe methods.
    EventActivator::Describe(r);
    EventSetting::Describe(r);
    PlayerActivateEvent::Describe(r);
    vPlayerStop::Describe(r);
    vPlayerStart::Describe(r);
    vPlayerMove::Describe(r);
    FadeImage::Describe(r);
    ShakeScreen::Describe(r);
    SpawnCondition::Describe(r);
    SpawnConditionBool::Describe(r);
    AnimateText::Describe(r);
    Dialogue::Describe(r);
    Dialogues::Describe(r);
    Dialog::Describe(r);
    ToggleTextVisibility::Describe(r);
    MovingLookingEvent::Describe(r);
    MoveImage::Describe(r);

    r.Module("events").OnReset(ResetEventState).DumpSection("events", DumpEvents);
}

}  // namespace sg

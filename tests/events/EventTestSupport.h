#pragma once
// Story-event tests: the shared world fixture with the events registered, and helpers that build
// events from code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/EventActivator.h"
#include "events/EventSetting.h"
#include "events/RegisterEvents.h"
#include "support/WorldTest.h"

namespace sg::testing {

// Receives named messages in tests.
struct Probe : Behaviour {
    int pings = 0;
    int pongs = 0;
    void Ping() { ++pings; }
    void Pong() { ++pongs; }
};

inline void RegisterEventProbes(Registry& r) {
    r.Component<Probe>("EventsTestProbe")
        .Base<Behaviour>()
        .Op("Ping", &Probe::Ping)
        .Op("Pong", &Probe::Pong);
}

class EventTest : public sg::test::WorldTest {
protected:
    EventTest() : WorldTest({RegisterEvents, RegisterEventProbes}) {}

    // An event object that starts only when called.
    EventActivator& MakeEvent(const std::string& name = "Event",
                              StartConditions start = StartConditions::None) {
        GameObject& go = Make(name);
        auto& a = go.AddComponent<EventActivator>();
        a.startCondition = start;
        return a;
    }
    EventSetting& AddStep(EventActivator& a, ParametersType type) {
        auto& s = a.gameObject().AddComponent<EventSetting>();
        s.type = type;
        return s;
    }
    // A step that marks variable `index` true: proof that the event reached it.
    EventSetting& AddMarker(EventActivator& a, int index) {
        auto& s = AddStep(a, ParametersType::ControlBoolean);
        s.intVar = index;
        s.boolVar = true;
        return s;
    }
    static bool Marked(int index) {
        return EventSetting::globalBoolean[static_cast<size_t>(index)];
    }
};

}  // namespace sg::testing

#pragma once
// A world for story-event tests: every module registered, the class-wide event state cleared,
// the log captured, and helpers that build events from code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/RegisterEvents.h"
#include "platform/register/RegisterPlatform.h"
#include "events/EventActivator.h"
#include "events/EventSetting.h"
#include "platform/core/Reflection.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace sg::testing {

// Receives named messages in tests.
struct Probe : Behaviour {
    int pings = 0;
    int pongs = 0;
    void Ping() { ++pings; }
    void Pong() { ++pongs; }
};

inline void RegisterEverything() {
    Registry& r = Registry::Instance();
    RegisterPlatform(r);
    RegisterEvents(r);
    r.Component<Probe>("EventsTestProbe")
        .Base<Behaviour>()
        .Op("Ping", &Probe::Ping)
        .Op("Pong", &Probe::Pong);
}

class EventTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterEverything(); }
    void SetUp() override { Registry::Instance().ResetClassState(); }

    static constexpr float kDt = 1.0f / 60.0f;

    GameObject& Make(const std::string& name, GameObject* parent = nullptr) {
        return world.CreateGameObject(name, parent ? &parent->transform() : nullptr);
    }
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

    void Frames(int n, float dt = kDt) {
        for (int k = 0; k < n; ++k) world.Step(dt);
    }
    std::vector<std::string> InfoLines() const { return log.Texts(LogLevel::Info); }
    std::vector<std::string> Errors() const { return log.Texts(LogLevel::Error); }
    std::vector<std::string> Warnings() const { return log.Texts(LogLevel::Warning); }

    World world;
    ScopedLogCapture log;
};

}  // namespace sg::testing

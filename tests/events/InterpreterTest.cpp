// How an event moves from step to step, and how it copes with long chains and bad indices.
#include <algorithm>
#include <cstdint>

#include "EventTestSupport.h"
#include "events/EventChainRunner.h"

namespace sg::testing {
namespace {

class InterpreterTest : public EventTest {};

TEST_F(InterpreterTest, AnEventWhoseLastStepIsImmediateEndsAndUnfreezesWithinTheCall) {
    GameObject& tombol = Make("Button");
    EventActivator& event = MakeEvent();
    event.freezePlayerDuringEvent = true;
    event.tombol = &tombol;
    AddMarker(event, 1);
    AddMarker(event, 2);
    event.ActivateEvent();
    EXPECT_TRUE(Marked(2));
    EXPECT_FALSE(EventActivator::globalFreeze);
    EXPECT_TRUE(tombol.activeSelf());
    EXPECT_FALSE(event.eventRunning);
    EXPECT_EQ(event.runEvent, 0);
}

TEST_F(InterpreterTest, AWaitingStepHoldsTheEventAtItsIndex) {
    EventActivator& event = MakeEvent();
    AddMarker(event, 1);
    AddStep(event, ParametersType::Wait).floatVar = 1;
    AddMarker(event, 2);
    event.ActivateEvent();
    EXPECT_TRUE(event.eventRunning);
    EXPECT_EQ(event.runEvent, 1);
    EXPECT_FALSE(Marked(2));
    Frames(60);
    EXPECT_TRUE(Marked(2));
    EXPECT_FALSE(event.eventRunning);
}

TEST_F(InterpreterTest, AWaitEnableGoToLoopRepeatsUntilSomethingEndsIt) {
    GameObject& lamp = Make("Lamp");
    EventActivator& event = MakeEvent();
    AddStep(event, ParametersType::Wait).floatVar = 0.5f;
    AddStep(event, ParametersType::EnableObject).target = &lamp.transform();
    AddStep(event, ParametersType::GoToEvent).intVar = 0;
    event.ActivateEvent();
    for (int round = 0; round < 3; ++round) {
        lamp.SetActive(false);
        Frames(30);
        EXPECT_TRUE(lamp.activeSelf()) << "round " << round;
        EXPECT_EQ(event.runEvent, 0);
        EXPECT_TRUE(event.eventRunning);
    }
    event.gameObject().SetActive(false);  // ends the wait's timed sequence
    lamp.SetActive(false);
    Frames(60);
    EXPECT_FALSE(lamp.activeSelf());
}

TEST_F(InterpreterTest, AWaitThatOutlivesEndEventStillAdvancesFromRunEventZero) {
    EventActivator& event = MakeEvent();
    AddStep(event, ParametersType::Wait).floatVar = 0.5f;
    AddMarker(event, 1);
    AddStep(event, ParametersType::Wait).floatVar = 5;
    event.ActivateEvent();
    event.EndEvent();
    Frames(30);
    EXPECT_TRUE(Marked(1));
    EXPECT_EQ(event.runEvent, 2);
    EXPECT_FALSE(event.eventRunning);
}

TEST_F(InterpreterTest, ActivateEventIdRunsFromThatStepWithoutTheRunningCheck) {
    EventActivator& event = MakeEvent();
    for (int i = 0; i < 5; ++i) AddMarker(event, 10 + i);
    event.ActivateEventId(3);
    EXPECT_FALSE(Marked(10));
    EXPECT_FALSE(Marked(12));
    EXPECT_TRUE(Marked(13));
    EXPECT_TRUE(Marked(14));
    EXPECT_FALSE(event.eventRunning);
}

TEST_F(InterpreterTest, ActivateEventIsIgnoredWhileTheEventRunsAndStartsAgainAfterItEnds) {
    EventActivator& event = MakeEvent();
    AddStep(event, ParametersType::Wait).floatVar = 1;
    auto& count = AddStep(event, ParametersType::ControlVariable);
    count.intVar = 3;
    count.math = IntValueSet::Plus;
    count.intVar2 = 1;
    event.ActivateEvent();
    event.ActivateEvent();
    Frames(60);
    EXPECT_EQ(EventSetting::globalInt[3], 1);
    event.ActivateEvent();
    Frames(60);
    EXPECT_EQ(EventSetting::globalInt[3], 2);
}

TEST_F(InterpreterTest, AWaitingStepContinuesFromTheRunEventOfThatMoment) {
    EventActivator& event = MakeEvent();
    AddStep(event, ParametersType::Wait).floatVar = 0.5f;
    AddMarker(event, 1);
    AddMarker(event, 2);
    AddMarker(event, 3);
    event.ActivateEvent();
    event.runEvent = 2;  // something moved the event on while the wait ran
    Frames(30);
    EXPECT_FALSE(Marked(1));
    EXPECT_FALSE(Marked(2));
    EXPECT_TRUE(Marked(3));
}

TEST_F(InterpreterTest, ImmediateStepsRunInTheOrderOfANestedChain) {
    GameObject& other = Make("Other");
    auto& probe = other.AddComponent<Probe>();
    EventActivator& event = MakeEvent();
    auto& ping = AddStep(event, ParametersType::SendMessage);
    ping.target = &other.transform();
    ping.msgString = "Ping";
    AddStep(event, ParametersType::DisableObject).target = &other.transform();
    auto& pingAgain = AddStep(event, ParametersType::SendMessage);
    pingAgain.target = &other.transform();
    pingAgain.msgString = "Ping";
    event.ActivateEvent();
    EXPECT_EQ(probe.pings, 1) << "an inactive object receives no message";
}

// ---- long chains: constant stack, a per-frame budget, one warning ----

TEST_F(InterpreterTest, AMillionImmediateStepsRunAcrossFramesWithinTheBudget) {
    EventActivator& event = MakeEvent();
    auto& add = AddStep(event, ParametersType::ControlVariable);  // step 0
    add.intVar = 4;
    add.math = IntValueSet::Plus;
    add.intVar2 = 1;
    auto& loop = AddStep(event, ParametersType::ConditionCheck);  // step 1
    loop.intVar = 4;
    loop.condi = ConditionChecker::Less;
    loop.intVar2 = 500000;
    loop.intVar3 = 0;
    loop.intVar4 = 2;
    AddMarker(event, 1);  // step 2
    event.ActivateEvent();
    EXPECT_EQ(EventSetting::globalInt[4], EventActivator::kStepBudgetPerFrame / 2);
    int frames = 0;
    while (!Marked(1) && frames < 200) {
        world.Step(kDt);
        ++frames;
    }
    EXPECT_TRUE(Marked(1));
    EXPECT_EQ(EventSetting::globalInt[4], 500000);
    EXPECT_EQ(frames, 100);  // 1,000,001 steps at 10,000 a frame
    EXPECT_FALSE(event.eventRunning);
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_EQ(Warnings()[0],
              "Event 'Event' ran 10000 steps in one frame; it rests and goes on next frame");
}

TEST_F(InterpreterTest, ALongStepListGoesOnOverTheFollowingFrames) {
    constexpr int kSteps = 12000;
    EventActivator& event = MakeEvent();
    for (int i = 0; i < kSteps; ++i) {
        auto& add = AddStep(event, ParametersType::ControlVariable);
        add.intVar = 6;
        add.math = IntValueSet::Plus;
        add.intVar2 = 1;
    }
    event.ActivateEvent();
    EXPECT_EQ(EventSetting::globalInt[6], EventActivator::kStepBudgetPerFrame);
    EXPECT_TRUE(event.resting());
    EXPECT_EQ(event.runEvent, EventActivator::kStepBudgetPerFrame);
    Frames(1);
    EXPECT_EQ(EventSetting::globalInt[6], kSteps);
    EXPECT_FALSE(event.eventRunning);
    EXPECT_FALSE(event.resting());
}

// Records how deep in the stack each message arrives.
struct StackProbe : Behaviour {
    uintptr_t lowest = UINTPTR_MAX, highest = 0;
    int calls = 0;
    void Ping() {
        volatile char here = 0;
        auto at = reinterpret_cast<uintptr_t>(&here);
        lowest = std::min(lowest, at);
        highest = std::max(highest, at);
        ++calls;
    }
};

TEST_F(InterpreterTest, AChainOfImmediateStepsRunsAtConstantStackDepth) {
    Registry::Instance()
        .Component<StackProbe>("EventsTestStackProbe")
        .Base<Behaviour>()
        .Op("Ping", &StackProbe::Ping);
    EventActivator& event = MakeEvent();
    auto& probe = event.gameObject().AddComponent<StackProbe>();
    AddStep(event, ParametersType::SendMessage).msgString = "Ping";  // 0
    auto& add = AddStep(event, ParametersType::ControlVariable);     // 1
    add.intVar = 9;
    add.math = IntValueSet::Plus;
    add.intVar2 = 1;
    auto& loop = AddStep(event, ParametersType::ConditionCheck);  // 2
    loop.intVar = 9;
    loop.condi = ConditionChecker::Less;
    loop.intVar2 = 3000;
    loop.intVar3 = 0;
    loop.intVar4 = 3;
    for (int i = 0; i < 50; ++i)
        AddStep(event, ParametersType::SendMessage).msgString = "Ping";  // 3..52
    event.ActivateEvent();
    EXPECT_EQ(probe.calls, 3050);
    EXPECT_EQ(probe.highest - probe.lowest, 0u) << "every step runs from the same stack depth";
}

TEST_F(InterpreterTest, AnEndlessImmediateLoopRestsEachFrameAndTheGameGoesOn) {
    GameObject& clock = Make("Clock");
    struct Ticker : Behaviour {
        int ticks = 0;
        void Update() override { ++ticks; }
    };
    auto& ticker = clock.AddComponent<Ticker>();
    EventActivator& event = MakeEvent("Loop");
    auto& add = AddStep(event, ParametersType::ControlVariable);
    add.intVar = 8;
    add.math = IntValueSet::Plus;
    add.intVar2 = 1;
    AddStep(event, ParametersType::GoToEvent).intVar = 0;
    event.ActivateEvent();
    Frames(5);
    EXPECT_EQ(ticker.ticks, 5);
    EXPECT_EQ(EventSetting::globalInt[8], 6 * EventActivator::kStepBudgetPerFrame / 2);
    EXPECT_TRUE(event.eventRunning);
    EXPECT_EQ(Warnings(),
              std::vector<std::string>{
                  "Event 'Loop' ran 10000 steps in one frame; it rests and goes on next frame"});

    event.EndEvent();  // ending a resting chain drops it
    int before = EventSetting::globalInt[8];
    Frames(2);
    EXPECT_EQ(EventSetting::globalInt[8], before);
}

// ---- indices outside the step list ----

struct BadIndexCase {
    const char* name;
    void (*build)(EventTest& t, EventActivator& event);
    void (*start)(EventActivator& event);
    std::string error;
};

class BadStepIndexTest : public EventTest, public ::testing::WithParamInterface<BadIndexCase> {
public:
    EventSetting& Step(EventActivator& a, ParametersType t) { return AddStep(a, t); }
    EventSetting& Marker(EventActivator& a, int i) { return AddMarker(a, i); }
};

const BadIndexCase kBadIndexCases[] = {
    {"GoToEventPastTheEnd",
     [](EventTest& t, EventActivator& e) {
         static_cast<BadStepIndexTest&>(t).Step(e, ParametersType::GoToEvent).intVar = 7;
         static_cast<BadStepIndexTest&>(t).Marker(e, 1);
     },
     [](EventActivator& e) { e.ActivateEvent(); },
     "Event 'Event': step index 7 is outside the step list (2 steps); the event ends"},
    {"ConditionCheckPassToNegative",
     [](EventTest& t, EventActivator& e) {
         auto& check = static_cast<BadStepIndexTest&>(t).Step(e, ParametersType::ConditionCheck);
         check.condi = ConditionChecker::Equal;
         check.intVar3 = -1;
         static_cast<BadStepIndexTest&>(t).Marker(e, 1);
     },
     [](EventActivator& e) { e.ActivateEvent(); },
     "Event 'Event': step index -1 is outside the step list (2 steps); the event ends"},
    {"ConditionCheckFailPastTheEnd",
     [](EventTest& t, EventActivator& e) {
         auto& check = static_cast<BadStepIndexTest&>(t).Step(e, ParametersType::ConditionCheck);
         check.condi = ConditionChecker::NotEqual;
         check.intVar4 = 2;
         static_cast<BadStepIndexTest&>(t).Marker(e, 1);
     },
     [](EventActivator& e) { e.ActivateEvent(); },
     "Event 'Event': step index 2 is outside the step list (2 steps); the event ends"},
    {"ActivateEventIdPastTheEnd",
     [](EventTest& t, EventActivator& e) { static_cast<BadStepIndexTest&>(t).Marker(e, 1); },
     [](EventActivator& e) { e.ActivateEventId(99); },
     "Event 'Event': step index 99 is outside the step list (1 step); the event ends"},
    {"AnEventWithoutSteps", [](EventTest&, EventActivator&) {},
     [](EventActivator& e) { e.ActivateEvent(); },
     "Event 'Event': step index 0 is outside the step list (0 steps); the event ends"},
};

TEST_P(BadStepIndexTest, LogsRunsNoStepAndEndsTheEventUnfrozen) {
    const BadIndexCase& c = GetParam();
    GameObject& tombol = Make("Button");
    EventActivator& event = MakeEvent();
    event.freezePlayerDuringEvent = true;
    event.tombol = &tombol;
    c.build(*this, event);
    event.FreezePlayer();  // as if it had been running
    c.start(event);
    EXPECT_EQ(Errors(), std::vector<std::string>{c.error});
    EXPECT_FALSE(Marked(1));
    EXPECT_FALSE(event.eventRunning);
    EXPECT_EQ(event.runEvent, 0);
    EXPECT_FALSE(EventActivator::globalFreeze);
    EXPECT_TRUE(tombol.activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Cases, BadStepIndexTest, ::testing::ValuesIn(kBadIndexCases),
                         [](const ::testing::TestParamInfo<BadIndexCase>& info) {
                             return std::string(info.param.name);
                         });

// ---- variable indices outside 0..998 ----

struct BadVariableCase {
    const char* name;
    ParametersType kind;
    int index;
    bool boolean;
};

class BadVariableIndexTest : public EventTest,
                             public ::testing::WithParamInterface<BadVariableCase> {};

TEST_P(BadVariableIndexTest, LogsTouchesNoVariableAndEndsTheEvent) {
    const BadVariableCase& c = GetParam();
    EventActivator& event = MakeEvent();
    event.freezePlayerDuringEvent = true;
    auto& step = AddStep(event, c.kind);
    step.intVar = c.index;
    step.boolVar = c.boolean;
    step.math = IntValueSet::Plus;
    step.intVar2 = 5;
    AddMarker(event, 1);
    event.ActivateEvent();
    EXPECT_EQ(Errors(),
              std::vector<std::string>{"Event 'Event': variable index " + std::to_string(c.index) +
                                       " is outside 0..998; the event ends"});
    EXPECT_FALSE(Marked(1));
    EXPECT_FALSE(event.eventRunning);
    EXPECT_FALSE(EventActivator::globalFreeze);
    for (int v : EventSetting::globalInt) ASSERT_EQ(v, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadVariableIndexTest,
    ::testing::Values(
        BadVariableCase{"ControlBoolean999", ParametersType::ControlBoolean, 999, true},
        BadVariableCase{"ControlVariableNegative", ParametersType::ControlVariable, -1, false},
        BadVariableCase{"ConditionCheckInt", ParametersType::ConditionCheck, 5000, false},
        BadVariableCase{"ConditionCheckBool", ParametersType::ConditionCheck, -999, true}),
    [](const ::testing::TestParamInfo<BadVariableCase>& info) {
        return std::string(info.param.name);
    });

TEST_F(InterpreterTest, AnUnknownStepKindIsLoggedAndSkipped) {
    EventActivator& event = MakeEvent();
    AddStep(event, static_cast<ParametersType>(77));
    AddMarker(event, 1);
    event.ActivateEvent();
    EXPECT_EQ(Errors(),
              std::vector<std::string>{"Event 'Event': unknown step kind 77; the step is skipped"});
    EXPECT_TRUE(Marked(1));
}

TEST_F(InterpreterTest, AStepWithoutAnActivatorCannotAdvance) {
    GameObject& loose = Make("Loose");
    auto& step = loose.AddComponent<EventSetting>();
    step.type = ParametersType::ControlBoolean;
    step.intVar = 1;
    step.boolVar = true;
    step.Activate();
    EXPECT_TRUE(Marked(1));
    EXPECT_EQ(Errors(), std::vector<std::string>{
                            "EventSetting on 'Loose' has no EventActivator on its object"});
}

}  // namespace
}  // namespace sg::testing

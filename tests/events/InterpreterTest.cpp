// How an event moves from step to step, and how it copes with long chains and bad indices.
#include <algorithm>
#include <cstdint>

#include "EventTestSupport.h"
#include "events/SpawnCondition.h"

namespace sg::testing {
namespace {

// Runs events built from code and checks where runEvent stands, which markers are set and what is
// logged. An event goes through its steps by index: an immediate step hands on to the next within
// the same call, a Wait holds its place until its time is up, and GoToEvent and ConditionCheck
// choose the next index. Long chains draw on a step budget of their own and on one shared between
// events, then rest until the next frame. The parameterised fixtures feed in bad step indices,
// names of one-argument operations and bad variable indices.
class InterpreterTest : public EventTest {};

// Both steps are immediate, so the whole event, from freeze to unfreeze, passes inside
// ActivateEvent, and the checks need no frame. Ending puts runEvent back to 0.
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

// runEvent names the step being waited on, not the next one. The Wait at index 1 lasts 60 frames;
// then the marker at 2 runs and, as the last step, ends the event in the same frame.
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

// One round is exactly 30 frames: when the wait ends, the lamp is enabled, GoToEvent leads back to
// step 0 and the next wait begins, all in one frame. That is why runEvent reads 0 after each
// round.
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

// EndEvent resets runEvent to 0 and clears eventRunning but does not stop a wait under way. After
// 30 frames that wait moves on from index 0 to the marker at 1 and the second Wait at 2. Advancing
// does not set eventRunning, so it stays false although the event is waiting again.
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

// The count tells how many runs took place: two calls in a row give 1, and a call after the event
// has ended gives 2.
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

// A wait does not remember its own index: when it ends, it goes to the step after whatever
// runEvent holds. With 2 written in while step 0 waits, the next step is 3, and the markers at 1
// and 2 are passed over.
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

// The object is disabled between two identical messages, so one ping proves the order: disabling
// first would give 0 pings, disabling last would give 2.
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
    // A pass leads to the index in intVar3, a fail to the one in intVar4: back to step 0 while the
    // count is below 500,000, then on to the marker.
    auto& loop = AddStep(event, ParametersType::ConditionCheck);  // step 1
    loop.intVar = 4;
    loop.condi = ConditionChecker::Less;
    loop.intVar2 = 500000;
    loop.intVar3 = 0;
    loop.intVar4 = 2;
    AddMarker(event, 1);  // step 2
    event.ActivateEvent();
    // The call itself spends the first budget of 10,000 steps; at 2 steps a round that is 5,000
    // counts.
    EXPECT_EQ(EventSetting::globalInt[4], EventActivator::kStepBudgetPerFrame / 2);
    int frames = 0;
    while (!Marked(1) && frames < 200) {
        world.Step(kDt);
        ++frames;
    }
    EXPECT_TRUE(Marked(1));
    EXPECT_EQ(EventSetting::globalInt[4], 500000);
    // ActivateEvent ran the first 10,000, so 990,001 were left: 99 full frames and a last one for
    // the marker alone.
    EXPECT_EQ(frames, 100);  // 1,000,001 steps at 10,000 a frame
    EXPECT_FALSE(event.eventRunning);
    // The budget ran out again and again, but the event is warned about once.
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_EQ(Warnings()[0],
              "Event 'Event' ran 10000 steps in one frame; it rests and goes on next frame");
}

// The budget also cuts a plain list without a loop. runEvent stands at 10,000, the first step not
// yet run; the next frame runs the other 2,000 and ends the event.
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
        // The address of a local variable tells where on the stack this call runs. Only the
        // distance between the extremes is used, so the direction in which the stack grows does
        // not matter.
        volatile char here = 0;
        auto at = reinterpret_cast<uintptr_t>(&here);
        lowest = std::min(lowest, at);
        highest = std::max(highest, at);
        ++calls;
    }
};

// Compares the stack range of two chains that differ only in length. 1,000 rounds are 3,001 steps
// and 3,000 rounds 9,001, both below the budget of 10,000, so neither rests and each ends inside
// ActivateEvent. Without a nesting limit the longer chain would need about three times the stack;
// equal ranges mean the shorter one had already reached the limit.
TEST_F(InterpreterTest, AChainOfImmediateStepsNestsButItsStackStopsGrowingPastTheNestingLimit) {
    // The fixture registers Probe but not StackProbe, so the operation behind the Ping message is
    // registered here.
    Registry::Instance()
        .Component<StackProbe>("EventsTestStackProbe")
        .Base<Behaviour>()
        .Op("Ping", &StackProbe::Ping);
    // Ping, count, loop back while the count is below `rounds`: 3 steps a round.
    auto span = [&](const std::string& name, int variable, int rounds) {
        EventActivator& event = MakeEvent(name);
        auto& probe = event.gameObject().AddComponent<StackProbe>();
        AddStep(event, ParametersType::SendMessage).msgString = "Ping";  // 0
        auto& add = AddStep(event, ParametersType::ControlVariable);     // 1
        add.intVar = variable;
        add.math = IntValueSet::Plus;
        add.intVar2 = 1;
        auto& loop = AddStep(event, ParametersType::ConditionCheck);  // 2
        loop.intVar = variable;
        loop.condi = ConditionChecker::Less;
        loop.intVar2 = rounds;
        loop.intVar3 = 0;
        loop.intVar4 = 3;
        AddMarker(event, variable);  // 3
        event.ActivateEvent();
        EXPECT_EQ(probe.calls, rounds) << name;
        EXPECT_TRUE(Marked(variable)) << name << " ended within the frame";
        return probe.highest - probe.lowest;
    };
    uintptr_t shorter = span("Short", 9, 1000);
    uintptr_t longer = span("Long", 10, 3000);
    EXPECT_GT(shorter, 0u) << "each step runs inside the call of the one before";
    EXPECT_EQ(longer, shorter) << "three times the chain, the same stack";
}

TEST_F(InterpreterTest, AChainThatCallsBackIntoARunningEventFindsItRunning) {
    // A starts B; B's first step runs A's step again, which asks B to start (ignored: B runs)
    // and ends A; B then counts once and ends.
    EventActivator& a = MakeEvent("A");
    EventActivator& b = MakeEvent("B");
    auto& startB = AddStep(a, ParametersType::SendMessage);
    startB.target = &b.transform();
    startB.msgString = "ActivateEvent";
    auto& backToA = AddStep(b, ParametersType::SendMessage);
    backToA.target = &a.transform();
    // Activate is an operation of the step, not of the event, so A's step runs again without
    // passing through ActivateEvent and its running check.
    backToA.msgString = "Activate";
    auto& count = AddStep(b, ParametersType::ControlVariable);
    count.intVar = 2;
    count.math = IntValueSet::Plus;
    count.intVar2 = 1;
    a.ActivateEvent();
    EXPECT_EQ(EventSetting::globalInt[2], 1);
    EXPECT_FALSE(a.eventRunning);
    EXPECT_FALSE(b.eventRunning);
    Frames(3);
    EXPECT_EQ(EventSetting::globalInt[2], 1) << "everything stopped";
    EXPECT_TRUE(Warnings().empty()) << ::testing::PrintToString(Warnings());
}

// The call spends one budget and each of the 5 frames another: 60,000 steps, half of them counts,
// so 30,000. The clock's five ticks show that other components still get their Update.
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
    // Gives a chain that was still queued the chance to show itself in the count.
    Frames(2);
    EXPECT_EQ(EventSetting::globalInt[8], before);
}

TEST_F(InterpreterTest, ManyEndlessLoopsTogetherRunNoMoreThanTheSharedBudgetAFrame) {
    // Twenty loops of two steps, each counting in a variable of its own; alone each would run its
    // own budget every frame. They take the shared budget in the order they ask for it.
    constexpr int kLoops = 20, kFirstVariable = 20;
    std::vector<EventActivator*> events;
    for (int i = 0; i < kLoops; ++i) {
        EventActivator& event = MakeEvent("Loop" + std::to_string(i));
        auto& add = AddStep(event, ParametersType::ControlVariable);
        add.intVar = kFirstVariable + i;
        add.math = IntValueSet::Plus;
        add.intVar2 = 1;
        AddStep(event, ParametersType::GoToEvent).intVar = 0;
        events.push_back(&event);
    }
    auto counts = [&] {
        std::vector<int> out;
        for (int i = 0; i < kLoops; ++i) out.push_back(EventSetting::globalInt[kFirstVariable + i]);
        return out;
    };
    constexpr int kOwn = EventActivator::kStepBudgetPerFrame / 2;
    // 100,000 shared steps at 10,000 an event serve 10 loops in full; the other 10 get none.
    constexpr int kServed =
        EventActivator::kSharedStepBudgetPerFrame / EventActivator::kStepBudgetPerFrame;
    static_assert(kServed == 10);
    for (EventActivator* event : events) event->ActivateEvent();
    std::vector<int> expected(kLoops, 0);
    std::fill(expected.begin(), expected.begin() + kServed, kOwn);
    EXPECT_EQ(counts(), expected);
    Frames(3);
    // Three more frames make four budgets, or 20,000 counts, for each loop served. The same ten
    // are served every time and the others still stand at 0: turns do not rotate.
    std::fill(expected.begin(), expected.begin() + kServed, 4 * kOwn);
    EXPECT_EQ(counts(), expected) << "every frame ends, and no frame runs more than the budget";
    // Loops that have not run a single step count as resting too, so they keep asking in later
    // frames.
    for (EventActivator* event : events) EXPECT_TRUE(event->resting());
    std::vector<std::string> warnings = Warnings();
    // Ten warnings come from loops that used up their own budget, and the last one from the shared
    // budget. Loops after Loop10 add none.
    ASSERT_EQ(warnings.size(), kServed + 1u) << ::testing::PrintToString(warnings);
    EXPECT_EQ(warnings[kServed],
              "Events ran 100000 steps in one frame; event 'Loop10' and those after it rest and "
              "go on next frame");
}

// The event disables its own object and stops time in its first round, yet the chain goes on.
// Resting therefore cannot work like a Wait step, which an inactive object refuses. At 4 steps a
// round each budget gives 2,500 counts: 2,500 in the call, 7,500 after two frames.
TEST_F(InterpreterTest, ARestingChainGoesOnNextFrameAlsoOnAnInactiveObjectAndAtTimeScaleZero) {
    EventActivator& event = MakeEvent("Loop");
    AddStep(event, ParametersType::DisableObject).target = &event.transform();
    AddStep(event, ParametersType::SetTimeScale).floatVar3 = 0;
    auto& add = AddStep(event, ParametersType::ControlVariable);
    add.intVar = 8;
    add.math = IntValueSet::Plus;
    add.intVar2 = 1;
    AddStep(event, ParametersType::GoToEvent).intVar = 0;
    event.ActivateEvent();
    EXPECT_EQ(EventSetting::globalInt[8], EventActivator::kStepBudgetPerFrame / 4);
    Frames(2);
    EXPECT_EQ(EventSetting::globalInt[8], 3 * EventActivator::kStepBudgetPerFrame / 4);
    EXPECT_FALSE(event.gameObject().activeSelf());
}

// ---- indices outside the step list ----

struct BadIndexCase {
    const char* name;
    void (*build)(EventTest& t, EventActivator& event);
    void (*start)(EventActivator& event);
    std::string error;
};

// AddStep and AddMarker are protected, so the lambdas in the case table cannot call them and use
// these public wrappers instead. They cast the EventTest they receive to this class, which holds
// because the test below passes its own fixture.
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
         // Both compared values are left at 0, so Equal passes and the next index comes from
         // intVar3.
         check.condi = ConditionChecker::Equal;
         check.intVar3 = -1;
         static_cast<BadStepIndexTest&>(t).Marker(e, 1);
     },
     [](EventActivator& e) { e.ActivateEvent(); },
     "Event 'Event': step index -1 is outside the step list (2 steps); the event ends"},
    {"ConditionCheckFailPastTheEnd",
     [](EventTest& t, EventActivator& e) {
         auto& check = static_cast<BadStepIndexTest&>(t).Step(e, ParametersType::ConditionCheck);
         // Both values are 0, so NotEqual fails and the next index comes from intVar4. Two steps
         // have indices 0 and 1, which makes 2 the first one outside.
         check.condi = ConditionChecker::NotEqual;
         check.intVar4 = 2;
         static_cast<BadStepIndexTest&>(t).Marker(e, 1);
     },
     [](EventActivator& e) { e.ActivateEvent(); },
     "Event 'Event': step index 2 is outside the step list (2 steps); the event ends"},
    {"AnEventWithoutSteps", [](EventTest&, EventActivator&) {},
     [](EventActivator& e) { e.ActivateEvent(); },
     "Event 'Event': step index 0 is outside the step list (0 steps); the event ends"},
};

// A bad index met while an event runs ends it fully: one error, no marker, runEvent at 0, the
// freeze lifted and the button shown. ActivateEventId with a bad index behaves differently, as
// tested below.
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
                             // googletest wants a unique suffix of letters, digits and
                             // underscores, so case names are written as one word.
                             return std::string(info.param.name);
                         });

// Here the bad index comes from the caller, not from a step, and nothing is ended. The freeze flag
// is shared by all events: if this idle event ended itself, it would unfreeze the player and show
// the button while the other event still waits.
TEST_F(InterpreterTest, ActivateEventIdOutsideTheStepListRunsNothingAndLeavesTheEventAsItIs) {
    GameObject& tombol = Make("Button");
    EventActivator& running = MakeEvent("Running");
    running.freezePlayerDuringEvent = true;
    running.tombol = &tombol;
    AddStep(running, ParametersType::Wait).floatVar = 10;
    running.ActivateEvent();
    ASSERT_TRUE(EventActivator::globalFreeze);
    EventActivator& event = MakeEvent("Other");
    event.freezePlayerDuringEvent = true;
    event.tombol = &tombol;
    AddMarker(event, 1);
    AddMarker(event, 2);
    for (int id : {2, -1}) {
        event.ActivateEventId(id);
        EXPECT_FALSE(Marked(1));
        EXPECT_FALSE(Marked(2));
        EXPECT_FALSE(event.eventRunning);
        EXPECT_EQ(event.runEvent, 0);
        EXPECT_TRUE(EventActivator::globalFreeze) << "the other event still holds the freeze";
        EXPECT_FALSE(tombol.activeSelf());
    }
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "Event 'Other': step index 2 is outside the step list (2 steps); "
                            "ActivateEventId runs nothing",
                            "Event 'Other': step index -1 is outside the step list (2 steps); "
                            "ActivateEventId runs nothing"}));
}

// The marker at 0 runs although the object is inactive, since an immediate step needs no timer.
// The Wait is refused, and the event stays at index 1 with eventRunning true. Switching the object
// on again does not retry the wait.
TEST_F(InterpreterTest, AWaitOnAnInactiveEventObjectDoesNotTakePlaceAndTheEventRests) {
    EventActivator& event = MakeEvent();
    AddMarker(event, 1);
    AddStep(event, ParametersType::Wait).floatVar = 0.5f;
    AddMarker(event, 2);
    event.gameObject().SetActive(false);
    event.ActivateEvent();
    EXPECT_TRUE(Marked(1));
    EXPECT_FALSE(Marked(2));
    EXPECT_EQ(event.runEvent, 1);
    EXPECT_TRUE(event.eventRunning);
    EXPECT_EQ(Errors(), std::vector<std::string>{
                            "Event 'Event': step 1 (Wait) cannot wait on an inactive object; "
                            "the event rests"});
    event.gameObject().SetActive(true);
    Frames(60);
    EXPECT_FALSE(Marked(2)) << "the wait never started";
}

// Named messages run operations without an argument only: a message named like a one-argument
// operation runs nothing, wherever it comes from.
struct MessageSourceCase {
    const char* name;
    const char* message;
    // Sends `message` to `receiver` through one of the event machinery's paths.
    void (*send)(EventTest& t, EventActivator& sender, GameObject& receiver, const char* message);
};

// Opens the fixture's protected helpers to the lambdas in the table below, as BadStepIndexTest
// does for its own cases.
class OneArgumentMessageTest : public EventTest,
                               public ::testing::WithParamInterface<MessageSourceCase> {
public:
    EventSetting& Step(EventActivator& a, ParametersType t) { return AddStep(a, t); }
    using EventTest::Frames;
    using EventTest::Make;
};

const MessageSourceCase kMessageSources[] = {
    {"SendMessageStep", "GoToEvent",
     [](EventTest& t, EventActivator& sender, GameObject& receiver, const char* message) {
         auto& step =
             static_cast<OneArgumentMessageTest&>(t).Step(sender, ParametersType::SendMessage);
         step.target = &receiver.transform();
         step.msgString = message;
         sender.ActivateEvent();
     }},
    {"SendMessageStepActivateEventId", "ActivateEventId",
     [](EventTest& t, EventActivator& sender, GameObject& receiver, const char* message) {
         auto& step =
             static_cast<OneArgumentMessageTest&>(t).Step(sender, ParametersType::SendMessage);
         step.target = &receiver.transform();
         step.msgString = message;
         sender.ActivateEvent();
     }},
    {"ConditionCheckOnItsOwnObject", "GoToEvent",
     [](EventTest& t, EventActivator&, GameObject& receiver, const char* message) {
         // The check sits on the receiving event itself, as its last step.
         auto* event = receiver.GetComponent<EventActivator>();
         auto& check =
             static_cast<OneArgumentMessageTest&>(t).Step(*event, ParametersType::ConditionCheck);
         // Makes the check read a boolean variable, number 500 here, instead of comparing
         // integers.
         check.boolVar = true;
         check.intVar = 500;  // false: the fail branch
         check.msgString2 = message;
         check.intVar4 = 99;  // outside the list: the event ends after the message
         // The two markers come first, so the check is at index 2. Starting there skips them, and
         // a marker set afterwards could only come from the message.
         event->ActivateEventId(event->StepCount() - 1);
     }},
    {"WatcherOnPass", "ActivateEventId",
     [](EventTest& t, EventActivator&, GameObject& receiver, const char* message) {
         auto& watcher =
             static_cast<OneArgumentMessageTest&>(t).Make("Watcher").AddComponent<SpawnCondition>();
         watcher.varId = 3;
         watcher.conditionValue = 0;  // 0 >= 0 passes
         // No action besides the message, so a marker could have no other cause.
         watcher.eventAction = EvAction::None;
         watcher.targetObject.object = &receiver;
         watcher.sendMsgPass = message;
         static_cast<OneArgumentMessageTest&>(t).Frames(1);
     }},
};

// If a message ran the operation with a made-up argument of 0, the receiver would run from step 0
// and set both markers.
TEST_P(OneArgumentMessageTest, RunsNothing) {
    const MessageSourceCase& c = GetParam();
    EventActivator& sender = MakeEvent("Sender");
    EventActivator& receiver = MakeEvent("Receiver");
    AddMarker(receiver, 1);
    AddMarker(receiver, 2);
    c.send(*this, sender, receiver.gameObject(), c.message);
    EXPECT_FALSE(Marked(1)) << "step 0 of the receiver ran";
    EXPECT_FALSE(Marked(2));
}

INSTANTIATE_TEST_SUITE_P(Sources, OneArgumentMessageTest, ::testing::ValuesIn(kMessageSources),
                         [](const ::testing::TestParamInfo<MessageSourceCase>& info) {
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

// One set of values serves all three step kinds: intVar is the variable index in each, while math
// and intVar2 would add 5 if ControlVariable got that far. 999 and -1 lie just outside the range,
// 5000 and -999 well outside.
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
    // Goes through all integer variables, so a write that landed on some other index would be
    // found too.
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

// No kind has this number. Unlike a bad index, an unknown kind does not end the event: the step
// does nothing and the next one runs.
TEST_F(InterpreterTest, AnUnknownStepKindIsLoggedAndSkipped) {
    EventActivator& event = MakeEvent();
    AddStep(event, static_cast<ParametersType>(77));
    AddMarker(event, 1);
    event.ActivateEvent();
    EXPECT_EQ(Errors(),
              std::vector<std::string>{"Event 'Event': unknown step kind 77; the step is skipped"});
    EXPECT_TRUE(Marked(1));
}

// The step's own effect takes place without an activator: the variable is set, and only moving on
// fails, with an error that names the object.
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

// The event variables: arithmetic, comparisons, the variable steps, the watchers and the dump.
#include <climits>
#include <nlohmann/json.hpp>

#include "EventTestSupport.h"
#include "events/SpawnCondition.h"

namespace sg::testing {
namespace {

// Holds one call: v is the variable's current value, k the operand, and expected the value to
// store.
struct ArithmeticCase {
    IntValueSet op;
    int v, k, expected;
};

class ArithmeticTest : public ::testing::TestWithParam<ArithmeticCase> {};

TEST_P(ArithmeticTest, WrapsLikeThirtyTwoBitIntegers) {
    const ArithmeticCase& c = GetParam();
    // The operation is passed as a plain number, which lets the table try values that match no
    // enumerator.
    EXPECT_EQ(ApplyIntValueSet(static_cast<int>(c.op), c.v, c.k), c.expected);
}

// Results keep the low 32 bits: 65536 * 65536 is 2^32 and leaves 0, and INT_MAX * 2 is 4294967294,
// which reads as -2. Signed overflow is undefined in C++, so ordinary int arithmetic cannot
// promise these rows. Division cuts toward zero (-7 / 2 is -3), division by zero gives 0, and
// INT_MIN / -1 wraps back to INT_MIN. An unknown operation leaves v as it was, here 42.
INSTANTIATE_TEST_SUITE_P(
    Table, ArithmeticTest,
    ::testing::Values(ArithmeticCase{IntValueSet::Equal, 5, -3, -3},
                      ArithmeticCase{IntValueSet::Plus, 5, 3, 8},
                      ArithmeticCase{IntValueSet::Plus, INT_MAX, 1, INT_MIN},
                      ArithmeticCase{IntValueSet::Minus, INT_MIN, 1, INT_MAX},
                      ArithmeticCase{IntValueSet::Minus, 3, 5, -2},
                      ArithmeticCase{IntValueSet::Multiply, 65536, 65536, 0},
                      ArithmeticCase{IntValueSet::Multiply, INT_MAX, 2, -2},
                      ArithmeticCase{IntValueSet::Multiply, -4, 6, -24},
                      ArithmeticCase{IntValueSet::Divide, 7, 2, 3},
                      ArithmeticCase{IntValueSet::Divide, -7, 2, -3},
                      ArithmeticCase{IntValueSet::Divide, 7, -2, -3},
                      ArithmeticCase{IntValueSet::Divide, 7, 0, 0},
                      ArithmeticCase{IntValueSet::Divide, INT_MIN, -1, INT_MIN},
                      ArithmeticCase{static_cast<IntValueSet>(9), 42, 7, 42},
                      ArithmeticCase{static_cast<IntValueSet>(-1), 42, 7, 42}));

TEST(CompareEventIntsTest, SixComparisonsAndFalseForAnyOther) {
    struct Row {
        ConditionChecker c;
        bool less, equal, greater;  // results for v = 1, 2, 3 against k = 2
    };
    // Three values around k are enough to tell the six apart, since no two rows have the same
    // pattern of results.
    const Row rows[] = {{ConditionChecker::GreaterOrEqual, false, true, true},
                        {ConditionChecker::Greater, false, false, true},
                        {ConditionChecker::Equal, false, true, false},
                        {ConditionChecker::LessOrEqual, true, true, false},
                        {ConditionChecker::Less, true, false, false},
                        {ConditionChecker::NotEqual, true, false, true}};
    for (const Row& r : rows) {
        int c = static_cast<int>(r.c);
        EXPECT_EQ(CompareEventInts(c, 1, 2), r.less) << c;
        EXPECT_EQ(CompareEventInts(c, 2, 2), r.equal) << c;
        EXPECT_EQ(CompareEventInts(c, 3, 2), r.greater) << c;
    }
    // Equal operands are used because three of the six comparisons pass on them, so an unknown
    // number treated as one of those would be noticed.
    for (int c : {-1, 6, 100}) EXPECT_FALSE(CompareEventInts(c, 2, 2));
}

class VariableStepTest : public EventTest {};

TEST_F(VariableStepTest, ControlStepsWriteTheVariables) {
    EventActivator& event = MakeEvent();
    auto& flag = AddStep(event, ParametersType::ControlBoolean);
    // 998 is the last valid index, so this also covers the upper edge of the array.
    flag.intVar = 998;
    flag.boolVar = true;
    auto& set = AddStep(event, ParametersType::ControlVariable);
    set.intVar = 0;
    set.intVar2 = 10;
    // Works on what the step before it stored: variable 0 becomes 10, then 10 * -3 = -30. The
    // result therefore depends on the steps running in list order.
    auto& times = AddStep(event, ParametersType::ControlVariable);
    times.intVar = 0;
    times.math = IntValueSet::Multiply;
    times.intVar2 = -3;
    event.ActivateEvent();
    EXPECT_TRUE(EventSetting::globalBoolean[998]);
    EXPECT_EQ(EventSetting::globalInt[0], -30);
}

TEST_F(VariableStepTest, ConditionCheckBranchesAndSendsThePassOrFailMessage) {
    EventActivator& event = MakeEvent();
    // The probe sits on the event's own object, which is where the check sends its message.
    auto& probe = event.gameObject().AddComponent<Probe>();
    auto& check = AddStep(event, ParametersType::ConditionCheck);  // 0
    check.intVar = 3;
    check.condi = ConditionChecker::GreaterOrEqual;
    check.intVar2 = 2;
    // intVar3 is the step to go to on a pass and intVar4 the step on a fail; both are indexes into
    // the event's list.
    check.intVar3 = 1;
    check.intVar4 = 2;
    check.msgString = "Ping";
    check.msgString2 = "Pong";
    // Ends the event on the pass branch. Without it the run would go on into step 2 and set the
    // fail marker too.
    AddStep(event, ParametersType::BreakEvent).note = "pass";  // 1
    AddMarker(event, 9);                                       // 2: fail

    // 1 >= 2 is false, so the event jumps to step 2 and sends Pong.
    EventSetting::globalInt[3] = 1;
    event.ActivateEvent();
    EXPECT_TRUE(Marked(9));
    EXPECT_EQ(probe.pongs, 1);
    EXPECT_EQ(probe.pings, 0);

    // Takes back the mark of the first run, so that the second run can show it did not reach the
    // fail step. With the variable at 2, 2 >= 2 passes and only Ping is sent.
    EventSetting::globalBoolean[9] = false;
    EventSetting::globalInt[3] = 2;
    event.ActivateEvent();
    EXPECT_FALSE(Marked(9));
    EXPECT_EQ(probe.pings, 1);
}

TEST_F(VariableStepTest, ABooleanCheckIgnoresTheComparison) {
    EventActivator& event = MakeEvent();
    auto& check = AddStep(event, ParametersType::ConditionCheck);
    check.boolVar = true;
    check.intVar = 4;
    check.condi = static_cast<ConditionChecker>(42);  // would always fail as an integer test
    check.intVar3 = 1;
    check.intVar4 = 2;
    AddMarker(event, 20);  // pass
    AddMarker(event, 21);  // fail
    EventSetting::globalBoolean[4] = true;
    event.ActivateEvent();
    // Only the pass marker is checked: nothing ends the event after it, so the run goes on through
    // the fail marker as well.
    EXPECT_TRUE(Marked(20));
}

TEST_F(VariableStepTest, AComparisonOutsideTheSixAlwaysFails) {
    EventActivator& event = MakeEvent();
    auto& check = AddStep(event, ParametersType::ConditionCheck);
    check.condi = static_cast<ConditionChecker>(6);
    check.intVar3 = 1;
    check.intVar4 = 2;
    AddMarker(event, 20);
    AddMarker(event, 21);
    event.ActivateEvent();
    // The fail branch jumps over step 1, so this mark stays unset only if the check really failed.
    EXPECT_FALSE(Marked(20));
    EXPECT_TRUE(Marked(21));
}

TEST_F(VariableStepTest, AConditionCheckWithAWaitPollsOncePerWait) {
    EventActivator& event = MakeEvent();
    AddStep(event, ParametersType::EnableObject).note = "unused";   // 0
    // Spaces out the polls. The failing check jumps back here, not to the counter, so each round
    // has to sit through the half second again.
    AddStep(event, ParametersType::Wait).floatVar = 0.5f;           // 1
    auto& count = AddStep(event, ParametersType::ControlVariable);  // 2: count the polls
    count.intVar = 11;
    count.math = IntValueSet::Plus;
    count.intVar2 = 1;
    auto& check = AddStep(event, ParametersType::ConditionCheck);  // 3
    check.intVar = 12;
    check.condi = ConditionChecker::Equal;
    check.intVar2 = 1;
    check.intVar3 = 4;
    check.intVar4 = 1;
    AddMarker(event, 30);  // 4
    // Starts at the Wait, so step 0 is never run and needs no target.
    event.ActivateEventId(1);
    // Thirty frames cover one wait of 0.5 s, so ninety give three polls, all failing because
    // variable 12 is not yet 1.
    Frames(30 * 3);
    EXPECT_EQ(EventSetting::globalInt[11], 3);
    EXPECT_FALSE(Marked(30));
    // The change is seen only at the next poll, which counts itself before checking. The counter
    // therefore reaches 4, then the pass branch runs the marker and the event ends.
    EventSetting::globalInt[12] = 1;
    Frames(30);
    EXPECT_EQ(EventSetting::globalInt[11], 4);
    EXPECT_TRUE(Marked(30));
    EXPECT_FALSE(event.eventRunning);
}

TEST_F(VariableStepTest, CheckConditionComparesTheIntegerVariable) {
    EventActivator& event = MakeEvent();
    auto& step = AddStep(event, ParametersType::ConditionCheck);
    step.intVar = 5;
    step.condi = ConditionChecker::Less;
    step.intVar2 = 0;
    EventSetting::globalInt[5] = -1;
    // CheckCondition can be asked directly, without activating the event: -1 < 0 holds.
    EXPECT_TRUE(step.CheckCondition());
    // An index past the end makes the check false and logs an error. The exact list below also
    // shows that the valid check before it logged nothing.
    step.intVar = 1000;
    EXPECT_FALSE(step.CheckCondition());
    EXPECT_EQ(Errors(),
              std::vector<std::string>{"Event 'Event': variable index 1000 is outside 0..998"});
}

TEST_F(VariableStepTest, VariablesOutliveTheSceneAndAreClearedByTheClassReset) {
    EventSetting::globalInt[7] = 70;
    EventSetting::globalBoolean[7] = true;
    ASSERT_TRUE(world.scenes().OpenFromText(R"({ "objects": [ { "name": "Other" } ] })", "Next"));
    EXPECT_EQ(EventSetting::globalInt[7], 70);
    EXPECT_TRUE(EventSetting::globalBoolean[7]);
    EventActivator::globalFreeze = true;
    // The variables and the freeze flag are static members, so they belong to no scene and opening
    // one leaves them alone. The class reset is what puts them back to 0 and false.
    Registry::Instance().ResetClassState();
    EXPECT_EQ(EventSetting::globalInt[7], 0);
    EXPECT_FALSE(EventSetting::globalBoolean[7]);
    EXPECT_FALSE(EventActivator::globalFreeze);
}

TEST_F(VariableStepTest, TheDumpShowsTheFlagTheChangedVariablesAndTheEvents) {
    EventActivator& event = MakeEvent("Kitchen");
    // A long wait keeps the event running at step 0 while the dump is taken; a finished event
    // would show eventRunning as false and would no longer hold the freeze.
    AddStep(event, ParametersType::Wait).floatVar = 5;
    event.freezePlayerDuringEvent = true;
    event.ActivateEvent();
    EventSetting::globalBoolean[12] = true;
    EventSetting::globalInt[3] = -4;
    nlohmann::json out;
    world.Dump(out);
    const auto& e = out.at("events");
    EXPECT_EQ(e.at("globalFreeze"), true);
    // Only variables that differ from their default are written, keyed by index as text. The
    // comparison is exact, so a listed false or 0 would fail it.
    EXPECT_EQ(e.at("globalBoolean"), nlohmann::json({{"12", true}}));
    EXPECT_EQ(e.at("globalInt"), nlohmann::json({{"3", -4}}));
    ASSERT_EQ(e.at("activators").size(), 1u);
    EXPECT_EQ(e.at("activators")[0],
              nlohmann::json({{"path", "Kitchen"}, {"runEvent", 0}, {"eventRunning", true}}));
}

// ---- the watchers ----

class WatcherTest : public EventTest {};

TEST_F(WatcherTest, SpawnConditionWithKeepUpdateSpawnsEveryFrameWhileTheTestPasses) {
    GameObject& crate = Make("Crate");
    // Each copy carries its own probe, so the ping count can be checked for each spawned object.
    crate.AddComponent<Probe>();
    GameObject& spot = Make("Spot");
    spot.transform().SetPosition({2, 0, 0});
    auto& watch = spot.AddComponent<SpawnCondition>();
    watch.varId = 5;
    watch.conditionValue = 3;
    watch.targetObject.object = &crate;
    watch.sendMsgPass = "Ping";
    watch.keepUpdate = true;
    watch.checkFromStart = false;
    // Together with keepUpdate this lets a passed test run again on the next frame; otherwise the
    // first copy would be the last.
    watch.stopCheckingWhenPass = false;
    auto copies = [&] {
        int n = 0;
        for (GameObject* go : world.AllObjects())
            if (go->name == "Crate(Clone)") {
                ++n;
                // Copies appear where the watcher stands, not where the original crate is.
                EXPECT_EQ(go->transform().position(), Vector3(2, 0, 0));
                EXPECT_EQ(go->GetComponent<Probe>()->pings, 1);
            }
        return n;
    };
    Frames(2);
    EXPECT_EQ(copies(), 0);
    EventSetting::globalInt[5] = 3;
    // One copy for each passing frame: three frames with variable 5 equal to 3 give three crates.
    Frames(3);
    EXPECT_EQ(copies(), 3);
    EXPECT_FALSE(watch.stop);
}

TEST_F(WatcherTest, SpawnConditionStopsAfterAPassAndCanDestroyItself) {
    GameObject& lamp = Make("Lamp");
    lamp.SetActive(false);
    GameObject& holder = Make("Watcher");
    auto& watch = holder.AddComponent<SpawnCondition>();
    watch.varId = 0;
    watch.condition = ConditionsChecker::Greater;
    watch.conditionValue = 0;
    watch.targetObject.object = &lamp;
    watch.eventAction = EvAction::Enable;
    watch.keepUpdate = true;
    watch.destroyWhenPass = true;
    // Goes false once the object is destroyed. The plain holder reference must not be used after
    // the passing frame, so the check goes through this.
    Ref<GameObject> holderRef(&holder);
    Frames(1);  // Start tests once and fails
    EXPECT_FALSE(lamp.activeSelf());
    // 1 > 0 passes, so the same frame enables the lamp and then removes the whole watcher object,
    // not just its component.
    EventSetting::globalInt[0] = 1;
    Frames(1);
    EXPECT_TRUE(lamp.activeSelf());
    EXPECT_FALSE(holderRef);
}

TEST_F(WatcherTest, ActionsOnTheTargetAndTheMessageOrder) {
    struct Row {
        EvAction action;
        bool startActive;
        bool endActive;
        int pings;  // a message to an inactive object is lost
    };
    // The message must arrive in every row, although an inactive object would lose it. So Enable
    // has to act before sending, and Disable has to send before acting.
    const Row rows[] = {{EvAction::Enable, false, true, 1},
                        {EvAction::Disable, true, false, 1},
                        {EvAction::None, true, true, 1}};
    for (const Row& r : rows) {
        GameObject& target = Make("Target");
        auto& probe = target.AddComponent<Probe>();
        target.SetActive(r.startActive);
        auto& watch = Make("Watcher").AddComponent<SpawnConditionBool>();
        watch.boolId = 3;
        // Variable 3 is still false, so asking for false passes at once and a single frame is
        // enough.
        watch.condition = false;
        watch.targetObject.object = &target;
        watch.eventAction = r.action;
        watch.sendMsgPass = "Ping";
        Frames(1);
        EXPECT_EQ(target.activeSelf(), r.endActive) << static_cast<int>(r.action);
        EXPECT_EQ(probe.pings, r.pings) << static_cast<int>(r.action);
        // The stopped watchers of earlier rows stay in the world but no longer act, so each row
        // sees only its own watcher.
        EXPECT_TRUE(watch.stop);
    }
}

TEST_F(WatcherTest, DeleteDestroysTheTargetAndAnEmptyTargetOnlyStops) {
    GameObject& junk = Make("Junk");
    Ref<GameObject> junkRef(&junk);
    auto& remove = Make("A").AddComponent<SpawnConditionBool>();
    remove.boolId = 0;
    remove.condition = false;
    remove.eventAction = EvAction::Delete;
    remove.targetObject.object = &junk;
    // Passes in the same way but has no target, so there is nothing to copy; it must still stop.
    auto& spawnNothing = Make("B").AddComponent<SpawnConditionBool>();
    spawnNothing.boolId = 0;
    spawnNothing.condition = false;
    size_t before = world.AllObjects().size();
    Frames(1);
    EXPECT_FALSE(junkRef);
    // One object fewer covers both watchers: the junk is gone and the empty target added nothing.
    EXPECT_EQ(world.AllObjects().size(), before - 1);
    EXPECT_TRUE(spawnNothing.stop);
}

TEST_F(WatcherTest, SpawnConditionBoolWithDisableWhenFailHidesOnEveryFailAndShowsOnThePass) {
    GameObject& door = Make("Door");
    auto& watch = Make("Watcher").AddComponent<SpawnConditionBool>();
    watch.boolId = 2;
    watch.targetObject.object = &door;
    watch.eventAction = EvAction::Enable;
    watch.keepUpdate = true;
    watch.disableWhenFail = true;
    Frames(1);
    EXPECT_FALSE(door.activeSelf());
    // Shown again by hand, because a door left hidden could not prove that the second failing test
    // hides it too.
    door.SetActive(true);
    Frames(1);
    EXPECT_FALSE(door.activeSelf()) << "hidden again on the next failing test";
    EventSetting::globalBoolean[2] = true;
    Frames(1);
    EXPECT_TRUE(door.activeSelf());
    EXPECT_TRUE(watch.stop);
    // The variable now fails the test again, so the door stays visible only because the watcher
    // stopped when it passed.
    EventSetting::globalBoolean[2] = false;
    Frames(1);
    EXPECT_TRUE(door.activeSelf()) << "stopped after the pass";
    // stop holds back only the watcher's own frame updates. Called directly, the test runs, fails
    // on the false variable and hides the door.
    watch.CheckCondition();
    EXPECT_FALSE(door.activeSelf()) << "a direct test ignores stop";
}

TEST_F(WatcherTest, AnIndexOutsideTheVariablesIsReportedOnceAndNeverActs) {
    GameObject& lamp = Make("Lamp");
    auto& watch = Make("Watcher").AddComponent<SpawnCondition>();
    watch.varId = 999;
    watch.condition = ConditionsChecker::GreaterOrEqual;
    // Every int is at least INT_MIN, so any value read in place of the bad index would pass and
    // disable the lamp. Asking for false does the same job in the bool watcher.
    watch.conditionValue = INT_MIN;
    watch.targetObject.object = &lamp;
    watch.eventAction = EvAction::Disable;
    watch.keepUpdate = true;
    auto& boolWatch = Make("BoolWatcher").AddComponent<SpawnConditionBool>();
    boolWatch.boolId = -1;
    boolWatch.condition = false;
    boolWatch.targetObject.object = &lamp;
    boolWatch.eventAction = EvAction::Disable;
    // Several frames with keepUpdate on would repeat the error if it were logged at each test; the
    // exact list below allows one line for each watcher.
    Frames(5);
    EXPECT_TRUE(lamp.activeSelf());
    EXPECT_EQ(Errors(),
              (std::vector<std::string>{"SpawnCondition on 'Watcher' (varId): variable index 999 "
                                        "is outside 0..998; it never acts",
                                        "SpawnConditionBool on 'BoolWatcher' (boolId): variable "
                                        "index -1 is outside 0..998; it never acts"}));
}

TEST_F(WatcherTest, SpawnCopiesATemplate) {
    // The scene holds only Spot; Ghost exists just as a template until the watcher passes, which
    // it does at once because variable 0 is 0.
    ASSERT_TRUE(world.scenes().OpenFromText(R"({
        "templates": { "Ghost": { "name": "Ghost", "components": [ { "component": "EventsTestProbe" } ] } },
        "objects": [ { "name": "Spot", "position": [0, 0, 3],
                       "components": [ { "component": "SpawnCondition", "varId": 0, "conditionValue": 0,
                                         "targetObject": { "template": "Ghost" }, "sendMsgPass": "Ping" } ] } ]
    })",
                                            "Room"));
    Frames(1);
    // A copy made from a template keeps the template's own name, without the "(Clone)" that copies
    // of scene objects get.
    GameObject* ghost = world.FindByPath("Ghost");
    ASSERT_NE(ghost, nullptr);
    // The template gives no position, so the 3 comes from Spot, the watcher's object.
    EXPECT_EQ(ghost->transform().position(), Vector3(0, 0, 3));
    EXPECT_EQ(ghost->GetComponent<Probe>()->pings, 1);
    EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

}  // namespace
}  // namespace sg::testing

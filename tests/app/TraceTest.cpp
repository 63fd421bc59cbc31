// The trace lines of `play --trace`: a small event with a branch, a loop and a jump, started in
// two ways; and the scene's look as it changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/PlayCommand.h"
#include "app/Registration.h"
#include "app/TraceRender.h"
#include "events/EventSetting.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Scene.h"
#include "platform/core/Trace.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/rendering/Light.h"
#include "platform/rendering/RenderState.h"

namespace sg {
namespace {

// Plays small scenes in a World and compares the transcript's text line for line with the expected
// trace. The fixture owns the World; a test opens a scene from text, advances it in fixed frames
// and reads back the lines of one kind. Clearing the transcript between phases makes each
// comparison cover just what happened since. Event variables are class state reached without a
// World, so the fixture's constructor resets class state before a test body runs. The last test
// needs no World: it checks how channel names become a bit mask.
constexpr float kDt = 1.0f / 60;

// Step numbers count the EventSettings of one object from 0. In Ev, step 1 finds globalInt[3] = 5
// >= 4 and goes to intVar3 = 3 rather than intVar4 = 2, so step 2 is skipped; step 5 jumps to 7,
// so step 6 is skipped too. Door's first check reads globalBoolean[2], which Ev sets at step 4, so
// Door takes its passing branch only after Ev has got that far.
constexpr const char* kEvents = R"({ "objects": [
  { "name": "Player", "tag": "Player" },
  { "name": "Ev", "components": [
      { "component": "EventActivator", "startCondition": "AutoStart", "freezePlayerDuringEvent": true },
      { "component": "EventSetting", "type": "ControlVariable", "intVar": 3, "math": "Equal", "intVar2": 5 },
      { "component": "EventSetting", "type": "ConditionCheck", "intVar": 3, "condi": "GreaterOrEqual",
        "intVar2": 4, "intVar3": 3, "intVar4": 2 },
      { "component": "EventSetting", "type": "ControlBoolean", "intVar": 9, "boolVar": true },
      { "component": "EventSetting", "type": "Wait", "floatVar": 0.5 },
      { "component": "EventSetting", "type": "ControlBoolean", "intVar": 2, "boolVar": true },
      { "component": "EventSetting", "type": "GoToEvent", "intVar": 7 },
      { "component": "EventSetting", "type": "ControlBoolean", "intVar": 8, "boolVar": true },
      { "component": "EventSetting", "type": "BreakEvent" } ] },
  { "name": "Door", "components": [
      { "component": "EventActivator", "startCondition": "KeyTrigger" },
      { "component": "EventSetting", "type": "ConditionCheck", "boolVar": true, "intVar": 2,
        "intVar3": 1, "intVar4": 3 },
      { "component": "EventSetting", "type": "ControlVariable", "intVar": 3, "math": "Plus", "intVar2": 1 },
      { "component": "EventSetting", "type": "ControlVariable", "intVar": 3, "math": "Equal", "intVar2": 6 } ] }
] })";

class TraceTest : public ::testing::Test {
protected:
    // The expected line "globalInt[3] 0 -> 5" holds only if the variable starts at 0, whatever an
    // earlier test in the same process left there.
    TraceTest() {
        RegisterAllTypes();
        Registry::Instance().ResetClassState();
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Step(kDt);
    }
    // The ASSERT macros return from this helper alone, so after a failure here the calling test
    // still goes on to its next line.
    void Call(const std::string& path, const std::string& type, const std::string& op,
              const Value& arg = Value::None()) {
        GameObject* go = world.FindByPath(path, true);
        ASSERT_NE(go, nullptr) << path;
        Component* c = go->GetComponentByTypeName(type);
        ASSERT_NE(c, nullptr) << path << " " << type;
        ASSERT_TRUE(world.CallOperation(*c, op, arg, true)) << op;
    }
    // Returns all texts of this kind since the last Clear, in order, so an extra line fails a
    // comparison as surely as a missing one.
    std::vector<std::string> Lines(const char* kind) { return world.transcript().Texts(kind); }

    // Declared before the world, so it is built first and destroyed last, and the world's whole
    // lifetime falls within the capture.
    ScopedLogCapture log;
    World world;
};

TEST_F(TraceTest, AnEventShowsItsStartStepsBranchesVariablesFreezeAndEnd) {
    ScopedTrace trace(static_cast<unsigned>(TraceChannel::Events));
    ASSERT_TRUE(world.scenes().OpenFromText(kEvents, "Events"));
    // One frame carries the event through steps 0, 1 and 3; it stops there because step 3 is a
    // wait.
    Steps(1);
    EXPECT_EQ(Lines("event"), (std::vector<std::string>{
                                  "Ev starts (AutoStart)",
                                  "globalFreeze on (Ev)",
                                  "Ev step 0 (ControlVariable)",
                                  "globalInt[3] 0 -> 5 (Ev step 0)",
                                  "Ev step 1 (ConditionCheck) passed -> 3",
                                  "Ev step 3 (Wait)",
                              }));
    world.transcript().Clear();
    // The wait of 0.5 s is 30 frames of 1/60 s; the steps after it and the end of the event all
    // fall within these frames.
    Steps(30);
    EXPECT_EQ(Lines("event"), (std::vector<std::string>{
                                  "Ev step 4 (ControlBoolean)",
                                  "globalBoolean[2] false -> true (Ev step 4)",
                                  "Ev step 5 (GoToEvent) -> 7",
                                  "Ev step 7 (BreakEvent)",
                                  "Ev ends",
                                  "globalFreeze off (Ev)",
                              }));
    // The event key's way in, then a start at a step; a write that changes nothing says nothing.
    world.transcript().Clear();
    // No frame is stepped between or after these two calls, so Door has to run to its end inside
    // each of them. The first raises globalInt[3] from 5 to 6, which leaves step 2 writing 6 over
    // 6, both here and in the second call.
    Call("Door", "EventActivator", "ActivateTrigger");
    Call("Door", "EventActivator", "ActivateEventId", Value::Int(2));
    EXPECT_EQ(Lines("event"), (std::vector<std::string>{
                                  "Door starts (KeyTrigger)",
                                  "Door step 0 (ConditionCheck) passed -> 1",
                                  "Door step 1 (ControlVariable)",
                                  "globalInt[3] 5 -> 6 (Door step 1)",
                                  "Door step 2 (ControlVariable)",
                                  "Door ends",
                                  "Door starts (ActivateEventId 2)",
                                  "Door step 2 (ControlVariable)",
                                  "Door ends",
                              }));
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST_F(TraceTest, WithTheTraceOffTheSameEventAddsNoLine) {
    ASSERT_TRUE(world.scenes().OpenFromText(kEvents, "Events"));
    // Ev needs 31 frames to end, so 40 cover it whole. Door is not started, which is why
    // globalInt[3] stays at 5 and not 6.
    Steps(40);
    EXPECT_TRUE(Lines("event").empty());
    EXPECT_EQ(EventSetting::globalInt[3], 5);  // the event did run
}

TEST_F(TraceTest, TheRenderTraceShowsEachChangeOfTheLookOnce) {
    ScopedTrace trace(static_cast<unsigned>(TraceChannel::Render));
    ASSERT_TRUE(world.scenes().OpenFromText(R"({
        "render": { "fog": true, "fogColor": [0.1, 0.1, 0.2] },
        "objects": [ { "name": "Hall", "children": [
            { "name": "Lamp", "components": [ { "component": "Light", "intensity": 2 } ] } ] } ] })",
                                            "Hall"));
    // The result is dropped: the call counts for its effect on the world, and it comes before the
    // first frame whose lines are compared.
    world.Service<RenderTrace>();
    Steps(1);
    // The scene's own look, against the defaults; the lamp as it stands is no change.
    EXPECT_EQ(Lines("render"), (std::vector<std::string>{
                                   "fog on", "fogColor [0.5, 0.5, 0.5, 1] -> [0.1, 0.1, 0.2, 1]"}));
    world.transcript().Clear();
    Steps(5);
    EXPECT_TRUE(Lines("render").empty());

    Light* lamp = world.FindByPath("Hall/Lamp", true)->GetComponent<Light>();
    lamp->intensity = 0.5f;
    lamp->intensity = 0.25f;  // what the frame ends with
    RenderSettings::Get().ambientLight = Color(1, 0, 0, 1);
    Steps(1);
    lamp->SetEnabled(false);
    Steps(1);
    world.FindByPath("Hall", true)->SetActive(false);  // already off: nothing more
    Steps(1);
    // The three frames are read together. The passing value 0.5 leaves no line, as the intensity
    // is compared between frames: 2 -> 0.25.
    EXPECT_EQ(Lines("render"), (std::vector<std::string>{
                                   "ambientLight [0.2, 0.2, 0.2, 1] -> [1, 0, 0, 1]",
                                   "light Hall/Lamp intensity 2 -> 0.25", "light Hall/Lamp off"}));

    // A scene without a render block opens with the default look; its light is new, not changed.
    world.transcript().Clear();
    ASSERT_TRUE(world.scenes().OpenFromText(
        R"({ "objects": [ { "name": "Torch", "components": [ { "component": "Light" } ] } ] })",
        "Next"));
    // The look is compared with that of the scene before, not with the defaults, so the ambient
    // light set by hand above shows up as going back.
    Steps(1);
    EXPECT_EQ(Lines("render"), (std::vector<std::string>{
                                   "fog off", "fogColor [0.1, 0.1, 0.2, 1] -> [0.5, 0.5, 0.5, 1]",
                                   "ambientLight [1, 0, 0, 1] -> [0.2, 0.2, 0.2, 1]"}));
}

TEST(TraceOptions, ChannelsAreNamedOneByOneOrInACommaList) {
    unsigned mask = 0;
    std::string bad;
    EXPECT_TRUE(ParseTraceChannels({"events", "render"}, mask, bad));
    EXPECT_EQ(mask, static_cast<unsigned>(TraceChannel::Events) |
                        static_cast<unsigned>(TraceChannel::Render));
    // The same mask is passed again and ends up holding Input alone: a parse replaces the earlier
    // channels instead of adding to them.
    EXPECT_TRUE(ParseTraceChannels({"input"}, mask, bad));
    EXPECT_EQ(mask, static_cast<unsigned>(TraceChannel::Input));
    // The valid name comes first, so the reported one must be the entry that failed, not simply
    // the first of the list.
    EXPECT_FALSE(ParseTraceChannels({"events", "sound"}, mask, bad));
    EXPECT_EQ(bad, "sound");
}

}  // namespace
}  // namespace sg

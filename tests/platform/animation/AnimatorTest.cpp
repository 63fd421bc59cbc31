// The animator: states, normalized time, speed, parameters and transitions.
#include <functional>
#include <nlohmann/json.hpp>

#include "platform/animation/AnimationTestFixture.h"

namespace sg {
namespace {

// Builds a small cabinet controller in code, binds it to an Animator in a fresh world and checks
// what the animator reports after a known number of 0.02 s frames. Calls such as Play and SetBool
// act on the animator at once, while transitions wait for the next frame, so the tests set a
// parameter, step, and then read the state through Now. Normalized time is elapsed time times
// animator speed times state speed, divided by the state length. Misuse is checked through the
// exact captured warnings, and state starts through the world's "animation" transcript. Two
// parameterized suites cover timing and bad calls, and the last tests reach the animator through
// scene text and named operations.
AnimatorStateDef State(std::string name, float length, bool loop = false, float speed = 1) {
    AnimatorStateDef s;
    s.name = std::move(name);
    s.length = length;
    s.loop = loop;
    s.speed = speed;
    return s;
}

AnimatorParameter Param(std::string name, AnimatorControllerParameterType type) {
    AnimatorParameter p;
    p.name = std::move(name);
    p.type = type;
    return p;
}

// The braces fill the transition by position, so the arguments must stay in the order from, to,
// parameter, value. The default of true is the value used for the trigger transitions; a bool
// transition passes false to leave when the parameter is cleared.
AnimatorTransition Transition(std::string from, std::string to, std::string parameter,
                              bool value = true) {
    return AnimatorTransition{std::move(from), std::move(to), std::move(parameter), value};
}

// A cabinet: closed by default, opens on a trigger, locks while a bool holds.
AssetRef<AnimatorController> Cabinet() {
    // Each call builds a new controller, so a test can change the default state, the layer count
    // or the lists without touching another test.
    auto c = std::make_shared<AnimatorController>();
    c->id = c->name = "cabinet";
    // The order matters: Closed comes first and is what runs when no usable default state is
    // given. The lengths are chosen for easy sums, for example one 0.02 s frame is 0.02 of Closed
    // but 0.01 of Open.
    c->states = {State("Closed", 1), State("Open", 2), State("Locked", 1, true),
                 State("Spin", 0.5f, true, 2)};
    c->parameters = {Param("Open", AnimatorControllerParameterType::Trigger),
                     Param("Locked", AnimatorControllerParameterType::Bool),
                     Param("Combo", AnimatorControllerParameterType::Int),
                     Param("Blend", AnimatorControllerParameterType::Float)};
    // Spin has no transition of its own, which lets a test park the animator there and watch a
    // trigger stay pending.
    c->transitions = {Transition("Closed", "Open", "Open"),
                      Transition("", "Locked", "Locked", true),
                      Transition("Locked", "Closed", "Locked", false)};
    return c;
}

// Adds the animator helpers to the shared fixture, which supplies the world, the frame stepping
// and the log capture.
class AnimatorTest : public AnimationFixture {
protected:
    // Returns a reference to a component the world's object holds, so it must not be used after
    // that object is gone. Passing nullptr gives an animator without a controller.
    Animator& MakeAnimator(AssetRef<AnimatorController> controller = Cabinet()) {
        GameObject& go = world.CreateGameObject("Cabinet");
        // The object is inactive while the component is added, so the controller is already in
        // place when activation first enables the animator. Otherwise it would be enabled before
        // it had a controller to start from.
        go.SetActive(false);
        Animator& a = go.AddComponent<Animator>();
        a.controller = std::move(controller);
        go.SetActive(true);
        return a;
    }
    static AnimatorStateInfo Now(const Animator& a) { return a.GetCurrentAnimatorStateInfo(0); }
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndNormalizedTimeReachesOneAtTheStateLength) {
    auto c = Cabinet();
    c->defaultState = "Open";  // length 2 s
    Animator& a = MakeAnimator(c);
    EXPECT_EQ(Now(a).name, "Open");
    EXPECT_FLOAT_EQ(Now(a).normalizedTime, 0);
    EXPECT_FLOAT_EQ(Now(a).length, 2);
    // 50 frames are 1 s, half of Open's 2 s. The next 50 reach the end, and 50 more give 3 s / 2 s
    // = 1.5, so the value is not clamped at 1.
    Frames(50);
    EXPECT_NEAR(Now(a).normalizedTime, 0.5f, 1e-5);
    Frames(50);
    EXPECT_GE(Now(a).normalizedTime, 1.0f);
    // A state that does not loop keeps counting past its end.
    Frames(50);
    EXPECT_NEAR(Now(a).normalizedTime, 1.5f, 1e-5);
    EXPECT_TRUE(Now(a).IsName("Open"));
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(AnimatorTest, WithoutDefaultStateTheFirstStateRuns) {
    Animator& a = MakeAnimator();
    EXPECT_EQ(Now(a).name, "Closed");
    EXPECT_TRUE(world.transcript().Texts("animation").empty());  // entering the default is no Play
}

// One row of the timing table. The expected value is startAt + frames * 0.02 * animatorSpeed *
// state speed / state length; DoubleSpeed, for example, gives 0 + 25 * 0.02 * 2 * 1 / 2 = 0.5.
struct TimingCase {
    const char* label;
    const char* state;
    float animatorSpeed;
    float startAt;  // normalized time given to Play
    int frames;     // of 0.02 s
    float expected;
};

// Derives from AnimatorTest to keep MakeAnimator and Now, and takes its rows from the parameter
// interface.
class AnimatorTimingTest : public AnimatorTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(AnimatorTimingTest, NormalizedTimeFollowsStartSpeedAndLength) {
    const TimingCase& tc = GetParam();
    Animator& a = MakeAnimator();
    a.speed = tc.animatorSpeed;
    a.Play(tc.state, 0, tc.startAt);
    // Read before any frame runs: Play applies the start time immediately, not at the next step.
    EXPECT_FLOAT_EQ(Now(a).normalizedTime, tc.startAt);
    Frames(tc.frames);
    EXPECT_EQ(Now(a).name, tc.state);
    EXPECT_NEAR(Now(a).normalizedTime, tc.expected, 1e-5);
}

// The label becomes part of the test name, so labels must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorTimingTest,
    ::testing::Values(TimingCase{"PlayAtHalfHoldsBeforeAnyFrame", "Open", 1, 0.5f, 0, 0.5f},
                      TimingCase{"PlayAtHalfThenOneSecond", "Open", 1, 0.5f, 50, 1.0f},
                      TimingCase{"DoubleSpeed", "Open", 2, 0, 25, 0.5f},
                      TimingCase{"HalfSpeed", "Open", 0.5f, 0, 50, 0.25f},
                      TimingCase{"SpeedZeroFreezes", "Open", 0, 0.25f, 100, 0.25f},
                      // Spin is 0.5 s long at state speed 2: four loops a second.
                      TimingCase{"StateSpeedAndLoopsCount", "Spin", 1, 0, 50, 4.0f}),
    [](const ::testing::TestParamInfo<TimingCase>& info) { return std::string(info.param.label); });

TEST_F(AnimatorTest, PlayWithoutTimeRestartsOtherStatesButLeavesTheCurrentOneRunning) {
    Animator& a = MakeAnimator();
    a.Play("Open");
    Frames(50);
    // Open is already current and no time is given, so it keeps running at 0.5. Passing an
    // explicit time of 0, as below, is what restarts it.
    a.Play("Open");
    EXPECT_NEAR(Now(a).normalizedTime, 0.5f, 1e-5);
    a.Play("Open", 0, 0);
    EXPECT_FLOAT_EQ(Now(a).normalizedTime, 0);
    a.Play("Closed");
    EXPECT_FLOAT_EQ(Now(a).normalizedTime, 0);
    // A state may be addressed with its layer name in front; the state info and the transcript
    // still show the bare name.
    a.Play("Base Layer.Open");
    EXPECT_EQ(Now(a).name, "Open");
    // There is one entry per Play call, including the second one, which left the running state
    // alone.
    EXPECT_EQ(
        world.transcript().Texts("animation"),
        (std::vector<std::string>{"Cabinet plays Open", "Cabinet plays Open", "Cabinet plays Open",
                                  "Cabinet plays Closed", "Cabinet plays Open"}));
}

TEST_F(AnimatorTest, TimeScaleZeroHoldsTheState) {
    Animator& a = MakeAnimator();
    Frames(10);
    float before = Now(a).normalizedTime;
    // Frames still run at time scale 0, but they add no scaled time, so the position must come out
    // exactly as it was.
    world.time().timeScale = 0;
    Frames(10);
    EXPECT_FLOAT_EQ(Now(a).normalizedTime, before);
}

TEST_F(AnimatorTest, TriggerTransitionFiresOnceAndIsConsumed) {
    Animator& a = MakeAnimator();
    Frames(5);
    a.SetTrigger("Open");
    // GetBool on a trigger tells whether it is still pending, which is how the tests see it being
    // consumed.
    EXPECT_TRUE(a.GetBool("Open"));
    EXPECT_EQ(Now(a).name, "Closed");  // transitions are taken when the animator steps
    Frames(1);
    EXPECT_EQ(Now(a).name, "Open");
    EXPECT_FALSE(a.GetBool("Open"));
    EXPECT_NEAR(Now(a).normalizedTime, 0.01f, 1e-5);  // the new state got this frame's time
    // Back in Closed, a trigger that had not been consumed would open the cabinet again within
    // these five frames.
    a.Play("Closed");
    Frames(5);
    EXPECT_EQ(Now(a).name, "Closed");
    // A state entered by a transition is recorded in the same form as one entered by Play.
    EXPECT_EQ(world.transcript().Texts("animation"),
              (std::vector<std::string>{"Cabinet plays Open", "Cabinet plays Closed"}));
}

TEST_F(AnimatorTest, TriggerWaitsForAStateWithAMatchingTransition) {
    Animator& a = MakeAnimator();
    a.Play("Spin");
    a.SetTrigger("Open");  // only Closed leaves on it
    Frames(3);
    EXPECT_EQ(Now(a).name, "Spin");
    EXPECT_TRUE(a.GetBool("Open"));
    // Play does not clear a pending trigger, so the one set during Spin fires on the first frame
    // in Closed.
    a.Play("Closed");
    Frames(1);
    EXPECT_EQ(Now(a).name, "Open");
    // Set and reset before any frame runs, the trigger leaves nothing behind, and Closed then
    // survives two frames.
    a.SetTrigger("Open");
    a.ResetTrigger("Open");
    a.Play("Closed");
    Frames(2);
    EXPECT_EQ(Now(a).name, "Closed");
}

TEST_F(AnimatorTest, BoolTransitionHoldsTheStateWithoutRestartingAndLeavesOnTheOtherValue) {
    Animator& a = MakeAnimator();
    a.SetBool("Locked", true);
    Frames(1);
    EXPECT_EQ(Now(a).name, "Locked");
    // The entering frame counts too: 1 + 24 frames are 0.5 s of a 1 s state. The bool stays true
    // throughout, so re-entering Locked on each frame would hold the time near 0.02 instead.
    Frames(24);
    EXPECT_NEAR(Now(a).normalizedTime, 0.5f, 1e-5);  // not re-entered each frame
    a.SetBool("Locked", false);
    Frames(1);
    EXPECT_EQ(Now(a).name, "Closed");
    EXPECT_FALSE(a.GetBool("Locked"));
}

// No frame runs here, so setting Locked stores the value without a transition being taken.
TEST_F(AnimatorTest, ParametersKeepTheirValues) {
    Animator& a = MakeAnimator();
    a.SetInteger("Combo", 3);
    a.SetFloat("Blend", 0.75f);
    a.SetBool("Locked", true);
    EXPECT_EQ(a.GetInteger("Combo"), 3);
    EXPECT_FLOAT_EQ(a.GetFloat("Blend"), 0.75f);
    EXPECT_TRUE(a.GetBool("Locked"));
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(AnimatorTest, ReEnablingStartsOverInTheDefaultStateWithDefaultParameters) {
    Animator& a = MakeAnimator();
    a.Play("Spin");
    a.SetInteger("Combo", 2);
    Frames(5);
    a.SetEnabled(false);
    // These frames run while the animator is disabled. Enabling it afterwards resets both state
    // and parameters, so callers must set their parameters again.
    Frames(5);
    a.SetEnabled(true);
    EXPECT_EQ(Now(a).name, "Closed");
    EXPECT_FLOAT_EQ(Now(a).normalizedTime, 0);
    EXPECT_EQ(a.GetInteger("Combo"), 0);
}

TEST_F(AnimatorTest, LayersRunTheirOwnStates) {
    auto c = Cabinet();
    c->layerCount = 2;
    Animator& a = MakeAnimator(c);
    // Layers are counted from 0 and share the controller's states, but each keeps its own current
    // state and time. Layer 0 stays in Closed and reaches 25 * 0.02 / 1 = 0.5 while layer 1 spins.
    a.Play("Spin", 1);
    Frames(25);
    EXPECT_EQ(a.GetCurrentAnimatorStateInfo(0).name, "Closed");
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-5);
    EXPECT_EQ(a.GetCurrentAnimatorStateInfo(1).name, "Spin");
    EXPECT_TRUE(a.HasState(1, "Open"));
    EXPECT_FALSE(a.HasState(1, "Missing"));
    // With two layers the valid indexes are 0 and 1, so layer 2 has no states to find.
    EXPECT_FALSE(a.HasState(2, "Open"));
    EXPECT_EQ(a.layerCount(), 2);
}

// One misuse and the exact warning it must give. The call may hold its own expectation on a
// returned fallback, such as false or an empty state name.
struct BadCallCase {
    const char* label;
    std::function<void(Animator&)> call;
    const char* warning;
};

class AnimatorBadCallTest : public AnimatorTest,
                            public ::testing::WithParamInterface<BadCallCase> {};

TEST_P(AnimatorBadCallTest, WarnsNamingObjectAndComponentAndChangesNothing) {
    Animator& a = MakeAnimator();
    // Puts the animator in a state that differs from a fresh one, so a bad call that reset or
    // moved anything would show.
    a.Play("Open", 0, 0.25f);
    a.SetInteger("Combo", 4);
    // The Play above wrote an entry; clearing it means that anything found afterwards comes from
    // the bad call.
    world.transcript().Clear();
    GetParam().call(a);
    EXPECT_EQ(Warnings(), (std::vector<std::string>{GetParam().warning}));
    EXPECT_EQ(Now(a).name, "Open");
    EXPECT_FLOAT_EQ(Now(a).normalizedTime, 0.25f);
    EXPECT_EQ(a.GetInteger("Combo"), 4);
    EXPECT_TRUE(world.transcript().Texts("animation").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorBadCallTest,
    ::testing::Values(
        BadCallCase{"UnknownState", [](Animator& a) { a.Play("Opne"); },
                    "Animator on 'Cabinet': state 'Opne' does not exist"},
        BadCallCase{"UnknownLayer", [](Animator& a) { a.Play("Closed", 3); },
                    "Animator on 'Cabinet': layer 3 does not exist (the controller has 1)"},
        BadCallCase{"UnknownTrigger", [](Animator& a) { a.SetTrigger("Jump"); },
                    "Animator on 'Cabinet': parameter 'Jump' does not exist"},
        BadCallCase{"UnknownBool", [](Animator& a) { EXPECT_FALSE(a.GetBool("Moving")); },
                    "Animator on 'Cabinet': parameter 'Moving' does not exist"},
        BadCallCase{"IntegerSetAsFloat", [](Animator& a) { a.SetFloat("Combo", 1); },
                    "Animator on 'Cabinet': parameter 'Combo' is a Int, not a Float"},
        BadCallCase{"FloatSetAsInteger", [](Animator& a) { a.SetInteger("Blend", 1); },
                    "Animator on 'Cabinet': parameter 'Blend' is a Float, not a Int"},
        BadCallCase{"StateInfoOfUnknownLayer",
                    [](Animator& a) { EXPECT_EQ(a.GetCurrentAnimatorStateInfo(1).name, ""); },
                    "Animator on 'Cabinet': layer 1 does not exist (the controller has 1)"}),
    [](const ::testing::TestParamInfo<BadCallCase>& info) {
        return std::string(info.param.label);
    });

TEST_F(AnimatorTest, WithoutControllerEveryCallWarnsAndNothingCrashes) {
    Animator& a = MakeAnimator(nullptr);
    a.Play("Open");
    a.SetTrigger("Open");
    EXPECT_EQ(a.GetInteger("Combo"), 0);
    EXPECT_EQ(a.GetCurrentAnimatorStateInfo(0).name, "");
    Frames(3);
    // The four warnings belong to the four calls above. Neither binding without a controller nor
    // the three frames add one, so a missing controller does not fill the log.
    EXPECT_EQ(Warnings(),
              std::vector<std::string>(4, "Animator on 'Cabinet': no controller is set"));
    EXPECT_TRUE(world.transcript().Texts("animation").empty());
}

TEST_F(AnimatorTest, ControllerSlipsAreReportedOnceWhenBound) {
    // Four separate mistakes in one controller. The warnings must come in the order layer count,
    // states, transitions, default state, and the three frames must not repeat them.
    auto c = Cabinet();
    c->defaultState = "Idle";
    c->layerCount = 1000000;
    c->transitions.push_back(Transition("", "Gone", "Open"));
    c->states.push_back(State("Empty", 0));
    Animator& a = MakeAnimator(c);
    Frames(3);
    EXPECT_EQ(
        Warnings(),
        (std::vector<std::string>{
            "Animator on 'Cabinet': controller 'cabinet': layerCount 1000000 is outside 1..32",
            "Animator on 'Cabinet': controller 'cabinet': state 'Empty' has no length; it reads as "
            "finished at once",
            "Animator on 'Cabinet': controller 'cabinet': transition to unknown state 'Gone'",
            "Animator on 'Cabinet': controller 'cabinet': default state 'Idle' does not exist"}));
    // The animator still runs: the unknown default falls back to the first state, and the layer
    // count is brought down to the upper limit of 32.
    EXPECT_EQ(Now(a).name, "Closed");
    EXPECT_EQ(a.layerCount(), 32);
    a.Play("Empty");
    // A zero length cannot be divided by, so the state reads as finished (1) as soon as it is
    // entered.
    EXPECT_FLOAT_EQ(Now(a).normalizedTime, 1);
}

TEST_F(AnimatorTest, SceneFileAnimatorRunsItsControllerAndMotionMovesTheObject) {
    // Open names a motion and no length of its own; its timing comes from the 0.5 s clip, which
    // also moves the drawer along z.
    const char* scene = R"({
      "assets": {
        "drawerSlide": { "asset": "AnimationClip", "length": 0.5,
                         "positionKeys": [ { "time": 0, "value": [0, 0, 0] }, { "time": 0.5, "value": [0, 0, 0.4] } ] },
        "drawer": { "asset": "AnimatorController", "defaultState": "Closed",
          "parameters": [ { "name": "Pull", "type": "Trigger" } ],
          "states": [ { "name": "Closed" }, { "name": "Open", "motion": { "asset": "drawerSlide" } } ],
          "transitions": [ { "from": "Closed", "to": "Open", "parameter": "Pull" } ] }
      },
      "objects": [ { "name": "Desk", "children": [ { "name": "Drawer",
        "components": [ { "component": "Animator", "controller": { "asset": "drawer" }, "speed": 1 } ] } ] } ]
    })";
    ASSERT_TRUE(world.scenes().OpenFromText(scene, "Test"));
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
    GameObject* drawer = world.FindByPath("Desk/Drawer");
    ASSERT_NE(drawer, nullptr);
    Animator* a = drawer->GetComponent<Animator>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "Closed");
    a->SetTrigger("Pull");
    Frames(10);  // the trigger is taken in the first of them, which also counts
    // 10 frames are 0.2 s of the 0.5 s clip, so z is 0.2 / 0.5 * 0.4 = 0.16 between the two keys.
    // After 20 more, 0.6 s have passed and z stays at 0.4.
    EXPECT_NEAR(drawer->transform().localPosition().z, 0.16f, 1e-5);
    Frames(20);
    EXPECT_NEAR(drawer->transform().localPosition().z, 0.4f, 1e-5);  // holds the last key
    EXPECT_GE(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
    EXPECT_TRUE(world.transcript().Contains("animation", "Desk/Drawer plays Open"));

    nlohmann::json dump;
    world.Dump(dump);
    ASSERT_TRUE(dump.contains("animation"));
    // The dump identifies an animator by its full path in the scene, so objects of the same name
    // under different parents can be told apart.
    const auto& entry = dump["animation"]["animators"].at(0);
    EXPECT_EQ(entry["path"], "Desk/Drawer");
    EXPECT_EQ(entry["state"], "Open");
    EXPECT_GE(entry["normalizedTime"].get<float>(), 1.0f);
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(AnimatorTest, SceneOperationsReachTheAnimator) {
    Animator& a = MakeAnimator();
    EXPECT_TRUE(world.CallOperation(a, "Play", Value::String("Spin"), true));
    EXPECT_EQ(Now(a).name, "Spin");
    EXPECT_TRUE(world.CallOperation(a, "SetTrigger", Value::String("Open"), true));
    // No frame has run, and Spin has no transition on this trigger, so it must still be pending.
    EXPECT_TRUE(a.GetBool("Open"));
}

}  // namespace
}  // namespace sg

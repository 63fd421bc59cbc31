// Each step kind with a missing input logs its line and still advances the event.
#include "EventTestSupport.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationClip.h"

namespace sg::testing {
namespace {

// One row of the table: what to build, what to leave missing and what the log must hold. configure
// is a plain function pointer, so a row may use a lambda only if it captures nothing.
struct FailureCase {
    // Becomes the last part of the generated test name, so it must be unique in the table and hold
    // only letters and digits.
    const char* name;
    ParametersType kind;
    // Leaves out the input under test (the step starts with every reference empty).
    void (*configure)(EventSetting& step, GameObject& other);
    std::vector<std::string> infoLines;  // exactly these, in order
    // Compared only as "some error was logged or none was", so the wording is not pinned.
    // infoLines stays exact in such rows too: ChangeScene must give both its info line and an
    // error.
    bool error;                          // an authoring error is logged as well
};

void Nothing(EventSetting&, GameObject&) {}
// Fills the first input so that the row reaches the next one. LookAtTarget logs two lines with
// Nothing, but only the second with this.
void TargetOther(EventSetting& s, GameObject& other) { s.target = &other.transform(); }
// Leaves target empty on purpose: the flag alone changes the expected line of EnableObject from
// kNoTarget to kNoPlayer.
void AtPlayer(EventSetting& s, GameObject&) { s.targetIsPlayer = true; }
void PrefabOnly(EventSetting& s, GameObject& other) { s.objectVar.object = &other; }
void PrefabAtPlayer(EventSetting& s, GameObject& other) {
    s.objectVar.object = &other;
    s.targetIsPlayer = true;
}
// The object to turn is present, so the only thing missing is what it looks at. Without boolVar3
// the same setup logs the "Look At Object" line instead of kNoPlayer.
void LookAtMissingPlayer(EventSetting& s, GameObject& other) {
    s.target = &other.transform();
    s.boolVar3 = true;
}

const char* const kNoTarget = "You didn't assign Target yet";
const char* const kNoPlayer = "No Player in the scene";

// Rows with two lines show that a step reports both missing inputs instead of stopping at the
// first. SetObjectAtObjectPosition uses the same text for both, so it logs kNoTarget twice with
// Nothing and once when the target is filled.
const FailureCase kCases[] = {
    {"EnableWithoutTarget", ParametersType::EnableObject, Nothing, {kNoTarget}, false},
    {"DisableWithoutTarget", ParametersType::DisableObject, Nothing, {kNoTarget}, false},
    {"DeleteWithoutTarget", ParametersType::DeleteObject, Nothing, {kNoTarget}, false},
    {"EnableAtMissingPlayer", ParametersType::EnableObject, AtPlayer, {kNoPlayer}, false},
    {"MoveObjectWithoutTarget", ParametersType::MoveObject, Nothing, {kNoTarget}, false},
    {"SetLocationWithoutTarget", ParametersType::SetObjectLocation, Nothing, {kNoTarget}, false},
    {"SetRotationWithoutTarget", ParametersType::SetObjectRotation, Nothing, {kNoTarget}, false},
    {"StopMovingWithoutTarget", ParametersType::StopMovingAndLooking, Nothing, {kNoTarget}, false},
    {"StopMovingWithoutMover", ParametersType::StopMovingAndLooking, TargetOther, {}, false},
    {"LegacyWithoutTarget", ParametersType::PlayLegacyAnimation, Nothing, {kNoTarget}, false},
    {"LegacyWithoutComponent",
     ParametersType::PlayLegacyAnimation,
     TargetOther,
     {"Target not have Animation Component"},
     false},
    {"AnimatorWithoutTarget", ParametersType::PlayAnimatorAnimation, Nothing, {kNoTarget}, false},
    {"AnimatorWithoutComponent",
     ParametersType::PlayAnimatorAnimation,
     TargetOther,
     {"Target not have Animator Component"},
     false},
    {"BgmWithoutTarget", ParametersType::PlayBGM, Nothing, {"No Audio Source"}, false},
    {"OneShotWithoutTarget", ParametersType::PlayOneShotAudio, Nothing, {"No Audio Source"}, false},
    {"TowardsWithoutTarget",
     ParametersType::MoveObjectTowards,
     Nothing,
     {kNoTarget, "You didn't assign Destination Object at Target yet"},
     false},
    {"TowardsWithoutDestination",
     ParametersType::MoveObjectTowards,
     TargetOther,
     {"You didn't assign Destination Object at Target yet"},
     false},
    {"LookWithoutTarget",
     ParametersType::LookAtTarget,
     Nothing,
     {kNoTarget, "You didn't assign Look At Object at Target yet"},
     false},
    {"LookWithoutWhatToLookAt",
     ParametersType::LookAtTarget,
     TargetOther,
     {"You didn't assign Look At Object at Target yet"},
     false},
    {"LookAtMissingPlayer", ParametersType::LookAtTarget, LookAtMissingPlayer, {kNoPlayer}, false},
    {"AtObjectWithoutTarget",
     ParametersType::SetObjectAtObjectPosition,
     Nothing,
     {kNoTarget, kNoTarget},
     false},
    {"AtObjectWithoutSource",
     ParametersType::SetObjectAtObjectPosition,
     TargetOther,
     {kNoTarget},
     false},
    {"LightWithoutLight", ParametersType::LightEditor, Nothing, {"No Light Source"}, false},
    {"FadeWithoutImage", ParametersType::FadeImage, Nothing, {"You didn't assign Image"}, false},
    {"MoveImageWithoutImage",
     ParametersType::MoveImage,
     Nothing,
     {"You didn't assign Image source yet"},
     false},
    {"SpawnWithoutPrefab",
     ParametersType::SpawnPrefab,
     Nothing,
     {"You didn't assign Prefab yet"},
     false},
    {"SpawnAtObjectWithoutPrefab",
     ParametersType::SpawnPrefabAtObject,
     Nothing,
     {"You didn't assign Prefab yet"},
     false},
    {"SpawnAtObjectWithoutTarget",
     ParametersType::SpawnPrefabAtObject,
     PrefabOnly,
     {"You didn't assign Spawn at Target yet"},
     false},
    {"SpawnAtMissingPlayer",
     ParametersType::SpawnPrefabAtObject,
     PrefabAtPlayer,
     {kNoPlayer},
     false},
    {"ChangeSceneWithoutPlayer", ParametersType::ChangeScene, Nothing, {kNoPlayer}, true},
    {"SendMessageWithoutReceiver", ParametersType::SendMessage, Nothing, {}, false},
    // Authoring errors the documents leave open: logged as errors, nothing acts, the event goes on.
    {"DialogueWithoutTextDisplay", ParametersType::Dialogue, Nothing, {}, true},
    {"ShakeWithoutMainCamera", ParametersType::ScreenShake, Nothing, {}, true},
    {"LegacyWithoutClip",
     ParametersType::PlayLegacyAnimation,
     [](EventSetting& s, GameObject& other) {
         s.target = &other.transform();
         // The component exists but gets no clip, so the step passes both its target check and its
         // component check, and neither info line appears.
         other.AddComponent<Animation>();
     },
     {},
     true},
};

// EventTest is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second test base.
class StepFailureTest : public EventTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(StepFailureTest, LogsItsLineAndAdvances) {
    const FailureCase& c = GetParam();
    GameObject& other = Make("Other");
    EventActivator& event = MakeEvent();
    EventSetting& step = AddStep(event, c.kind);
    // The step is filled in before AddMarker adds another, so the test does not depend on the
    // reference surviving that addition.
    c.configure(step, other);
    AddMarker(event, 7);
    // Drops anything the setup logged, because the info lines are compared as a whole list.
    log.Clear();

    // No frames are run afterwards, so the failing step and the marker behind it must both finish
    // inside this call.
    event.ActivateEvent();

    EXPECT_EQ(Infos(), c.infoLines);
    EXPECT_EQ(!Errors().empty(), c.error) << ::testing::PrintToString(Errors());
    EXPECT_TRUE(Marked(7)) << "the event did not advance past the failing step";
    // A finished event clears its running flag and goes back to step 0, even when its first step
    // could not act.
    EXPECT_FALSE(event.eventRunning);
    EXPECT_EQ(event.runEvent, 0);
}

// Names each test after its row, for example EnableWithoutTarget, instead of its index, so a
// failure points straight at the table entry.
INSTANTIATE_TEST_SUITE_P(EveryKind, StepFailureTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FailureCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace sg::testing

// What each step kind does when its inputs are there.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "EventTestSupport.h"
#include "events/MoveImage.h"
#include "events/MovingLookingEvent.h"
#include "events/ShakeScreen.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/Light.h"
#include "platform/rendering/Material.h"
#include "platform/rendering/RenderState.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace sg::testing {
namespace {

class StepActionTest : public EventTest {};

// Compares by distance, so it also serves for directions and Euler angles. Angles are not wrapped:
// 0 and 360 count as far apart, so expected angles must be written in the form that eulerAngles()
// returns.
bool Near(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    return (a - b).magnitude() < eps;
}

TEST_F(StepActionTest, WaitRestsForItsSecondsOfScaledTimeThenAdvances) {
    EventActivator& event = MakeEvent();
    AddStep(event, ParametersType::Wait).floatVar = 0.5f;
    AddMarker(event, 1);
    event.ActivateEvent();
    // The event rests on the index of the waiting step, here 0, while eventRunning stays on. It is
    // cleared only after the last step has run.
    EXPECT_EQ(event.runEvent, 0);
    Frames(29);  // 0.483 s
    EXPECT_FALSE(Marked(1));
    // The thirtieth frame completes 0.5 seconds, and the marker step runs within that same frame.
    Frames(1);
    EXPECT_TRUE(Marked(1));
    EXPECT_FALSE(event.eventRunning);
}

TEST_F(StepActionTest, SpawnPrefabPlacesTheCopyAndSendsItTheMessage) {
    GameObject& original = Make("Crate");
    // The probe must be on the original before the event runs, since the copy gets its own probe
    // only by being cloned from it.
    original.AddComponent<Probe>();
    EventActivator& event = MakeEvent();
    // Turns the event's own object so that the check below can tell the two cases apart: the copy
    // must face 90 degrees as the step says, not 135.
    event.transform().SetEulerAngles({0, 45, 0});
    auto& spawn = AddStep(event, ParametersType::SpawnPrefab);
    spawn.objectVar.object = &original;
    spawn.vector3Var = {1, 2, 3};
    spawn.vector3Var2 = {0, 90, 0};
    spawn.msgString = "Ping";
    event.ActivateEvent();

    GameObject* copy = world.FindByPath("Crate(Clone)");
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(Near(copy->transform().position(), {1, 2, 3}));
    EXPECT_TRUE(Near(copy->transform().eulerAngles(), {0, 90, 0}));
    // The message goes to the copy alone. The original has the same component and would count a
    // ping if it were addressed by mistake.
    EXPECT_EQ(copy->GetComponent<Probe>()->pings, 1);
    EXPECT_EQ(original.GetComponent<Probe>()->pings, 0);
}

// Runs both ways of choosing the place in one event: the first step names a target, the second has
// none and asks for the player.
TEST_F(StepActionTest, SpawnPrefabAtObjectCopiesAtTheTargetOrThePlayer) {
    GameObject& original = Make("Crate");
    GameObject& spot = Make("Spot");
    spot.transform().SetPosition({5, 0, 5});
    spot.transform().SetEulerAngles({0, 30, 0});
    GameObject& player = Make("Hero");
    player.tag = "Player";
    player.transform().SetPosition({-2, 0, 1});
    EventActivator& event = MakeEvent();
    auto& atSpot = AddStep(event, ParametersType::SpawnPrefabAtObject);
    atSpot.objectVar.object = &original;
    atSpot.target = &spot.transform();
    auto& atPlayer = AddStep(event, ParametersType::SpawnPrefabAtObject);
    atPlayer.objectVar.object = &original;
    atPlayer.targetIsPlayer = true;
    event.ActivateEvent();

    std::vector<Vector3> positions;
    // Both copies carry the same name, so a lookup by path could not tell them apart. The checks
    // below rely on the spot's copy being listed before the player's, in the order in which the
    // steps made them.
    for (GameObject* go : world.AllObjects())
        if (go->name == "Crate(Clone)") positions.push_back(go->transform().position());
    ASSERT_EQ(positions.size(), 2u);
    EXPECT_TRUE(Near(positions[0], {5, 0, 5}));
    EXPECT_TRUE(Near(positions[1], {-2, 0, 1}));
    // Looking for the player by tag also stores it in the shared mainPlayer, where later steps can
    // find it.
    EXPECT_EQ(EventSetting::mainPlayer.Get(), &player);
}

TEST_F(StepActionTest, EnableDisableAndDeleteActOnTheTargetObject) {
    GameObject& a = Make("A");
    GameObject& b = Make("B");
    GameObject& c = Make("C");
    // Starts inactive so that the enabling step has something to change.
    a.SetActive(false);
    EventActivator& event = MakeEvent();
    AddStep(event, ParametersType::EnableObject).target = &a.transform();
    AddStep(event, ParametersType::DisableObject).target = &b.transform();
    AddStep(event, ParametersType::DeleteObject).target = &c.transform();
    // A tracked reference turns false once its object is destroyed. The plain reference c must not
    // be used after the frame below.
    Ref<GameObject> cRef(&c);
    event.ActivateEvent();
    EXPECT_TRUE(a.activeSelf());
    EXPECT_FALSE(b.activeSelf());
    EXPECT_TRUE(cRef) << "destruction waits for the end of the frame";
    Frames(1);
    EXPECT_FALSE(cRef);
}

TEST_F(StepActionTest, TargetIsPlayerFindsAndCachesTheTaggedObject) {
    GameObject& player = Make("Hero");
    player.tag = "Player";
    EventActivator& event = MakeEvent();
    auto& place = AddStep(event, ParametersType::SetObjectLocation);
    // No target is set, so the step has to find the object by its "Player" tag. The object's name
    // is deliberately not Player, which shows that the name plays no part.
    place.targetIsPlayer = true;
    place.vector3Var = {0, 0, 4};
    event.ActivateEvent();
    EXPECT_TRUE(Near(player.transform().position(), {0, 0, 4}));
    EXPECT_EQ(EventSetting::mainPlayer.Get(), &player);
}

TEST_F(StepActionTest, SetObjectLocationIsRelativeToTheParent) {
    GameObject& parent = Make("Parent");
    parent.transform().SetPosition({10, 0, 0});
    GameObject& child = Make("Child", &parent);
    EventActivator& event = MakeEvent();
    auto& place = AddStep(event, ParametersType::SetObjectLocation);
    place.target = &child.transform();
    // With the parent at x = 10 this local offset ends at 11 in the world. Taken as a world
    // position it would end at 1.
    place.vector3Var = {1, 0, 0};
    event.ActivateEvent();
    EXPECT_TRUE(Near(child.transform().position(), {11, 0, 0}));
}

TEST_F(StepActionTest, SetObjectRotationKeepsTheAnglesItCopiedFromTarget2) {
    GameObject& thing = Make("Thing");
    GameObject& source = Make("Source");
    source.transform().SetEulerAngles({0, 120, 0});
    EventActivator& event = MakeEvent();
    auto& turn = AddStep(event, ParametersType::SetObjectRotation);
    turn.target = &thing.transform();
    turn.target2 = &source.transform();
    event.ActivateEvent();
    EXPECT_TRUE(Near(thing.transform().eulerAngles(), {0, 120, 0}));
    // The step overwrites its own vector3Var with the copied angles, so running it changes its
    // data. The second half of the test depends on that.
    EXPECT_TRUE(Near(turn.vector3Var, {0, 120, 0}));

    // Without target2 the copied angles are reused.
    turn.target2 = nullptr;
    // Turned back to zero first, so the 120 degrees seen afterwards can only come from the second
    // activation.
    thing.transform().SetEulerAngles({0, 0, 0});
    event.ActivateEvent();
    EXPECT_TRUE(Near(thing.transform().eulerAngles(), {0, 120, 0}));
}

// The position and the rotation both come from target2, so the step needs no numbers of its own.
TEST_F(StepActionTest, SetObjectAtObjectPositionCopiesPositionAndRotation) {
    GameObject& thing = Make("Thing");
    GameObject& mark = Make("Mark");
    mark.transform().SetPosition({3, 1, -2});
    mark.transform().SetEulerAngles({0, 270, 0});
    EventActivator& event = MakeEvent();
    auto& put = AddStep(event, ParametersType::SetObjectAtObjectPosition);
    put.target = &thing.transform();
    put.target2 = &mark.transform();
    event.ActivateEvent();
    EXPECT_TRUE(Near(thing.transform().position(), {3, 1, -2}));
    EXPECT_TRUE(Near(thing.transform().eulerAngles(), {0, 270, 0}));
}

TEST_F(StepActionTest, LookAtTargetAtOnceTurnsTheForwardAxisAndCanKeepItLevel) {
    GameObject& thing = Make("Thing");
    GameObject& high = Make("High");
    // Equal height and distance put the target 45 degrees above the horizon. A level look
    // therefore ignores a large part of the direction, and a free one gives (0, 0.71, 0.71).
    high.transform().SetPosition({0, 10, 10});
    EventActivator& event = MakeEvent();
    auto& look = AddStep(event, ParametersType::LookAtTarget);
    look.target = &thing.transform();
    look.target2 = &high.transform();
    look.boolVar2 = true;  // vertical axis only
    event.ActivateEvent();
    EXPECT_TRUE(Near(thing.transform().forward(), {0, 0, 1}));

    look.boolVar2 = false;
    // The same step is run again with one flag changed. The immediate look finishes within
    // ActivateEvent, so no frame is needed between the two runs.
    event.ActivateEvent();
    EXPECT_TRUE(Near(thing.transform().forward(), Vector3(0, 1, 1).normalized()));
}

// A gradual look does not turn the thing itself. The step adds a MovingLookingEvent to the target
// if needed, hands it the speed and the object to look at, and the turning happens over the
// following frames.
TEST_F(StepActionTest, LookAtTargetGraduallyConfiguresTheMoverAndCanLookAtThePlayer) {
    GameObject& thing = Make("Thing");
    GameObject& player = Make("Hero");
    player.tag = "Player";
    player.transform().SetPosition({10, 0, 0});
    EventActivator& event = MakeEvent();
    auto& look = AddStep(event, ParametersType::LookAtTarget);
    look.target = &thing.transform();
    look.boolVar = true;   // gradual
    look.boolVar3 = true;  // at the player
    look.floatVar = 7;
    event.ActivateEvent();
    auto* mover = thing.GetComponent<MovingLookingEvent>();
    ASSERT_NE(mover, nullptr);
    EXPECT_TRUE(mover->onLooking);
    EXPECT_EQ(mover->lookAtObject.Get(), &player.transform());
    EXPECT_EQ(mover->lookSpeed, 7);
    // The player is written into the step, so target2 is no longer empty after the first run.
    EXPECT_EQ(look.target2.Get(), &player.transform()) << "the step keeps the player in target2";
    // Two seconds at speed 7 are enough to face the player along x. The tolerance is wider because
    // the turn is gradual.
    Frames(120);
    EXPECT_TRUE(Near(thing.transform().forward(), {1, 0, 0}, 1e-2f));
}

TEST_F(StepActionTest, MoveObjectWithoutSendBackAdvancesWhileTheObjectStillMoves) {
    GameObject& thing = Make("Thing");
    EventActivator& event = MakeEvent();
    auto& move = AddStep(event, ParametersType::MoveObject);
    move.target = &thing.transform();
    move.vector3Var = {10, 0, 0};
    move.floatVar = 5;
    move.floatVar2 = 0.1f;
    AddMarker(event, 1);
    event.ActivateEvent();
    EXPECT_TRUE(Marked(1));
    auto* mover = thing.GetComponent<MovingLookingEvent>();
    ASSERT_NE(mover, nullptr);
    EXPECT_TRUE(mover->onMoving);
    // No event waits for the arrival, so the mover has nobody to report to. Compare MakeMoveEvent
    // in the mover tests, where sendBack is set.
    EXPECT_FALSE(mover->source);
    // Thirty frames at 5 units a second make 2.5 units, a quarter of the way, long after the event
    // has gone on.
    Frames(30);
    EXPECT_NEAR(thing.transform().position().x, 2.5f, 1e-3f);
}

// Checks only how the step fills in the mover, so no frame is run. The goal is handed over as an
// object, not as a fixed point, which lets the mover follow it if it moves.
TEST_F(StepActionTest, MoveObjectTowardsFollowsTarget2AndCanLookAtIt) {
    GameObject& thing = Make("Thing");
    GameObject& goal = Make("Goal");
    goal.transform().SetPosition({0, 0, 4});
    EventActivator& event = MakeEvent();
    auto& move = AddStep(event, ParametersType::MoveObjectTowards);
    move.target = &thing.transform();
    move.target2 = &goal.transform();
    move.floatVar = 2;
    move.floatVar2 = 0.5f;
    // Together these two flags make the thing look at its goal while it moves and keep that look
    // level.
    move.boolVar2 = true;
    move.boolVar3 = true;
    move.msgString = "Ping";
    move.stopMoving = true;
    event.ActivateEvent();
    auto* mover = thing.GetComponent<MovingLookingEvent>();
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ(mover->destinationObject.Get(), &goal.transform());
    EXPECT_EQ(mover->lookAtObject.Get(), &goal.transform());
    EXPECT_TRUE(mover->lockYAngle);
    EXPECT_TRUE(mover->onLooking);
    // The step's msgString becomes the message the mover sends on arrival, and stopMoving becomes
    // its stopWhenReach.
    EXPECT_EQ(mover->sendMsgWhenReact, "Ping");
    EXPECT_TRUE(mover->stopWhenReach);
}

TEST_F(StepActionTest, MoveObjectTowardsThePlayerStoresThePlayerInTarget2) {
    GameObject& thing = Make("Thing");
    GameObject& player = Make("Hero");
    player.tag = "Player";
    EventActivator& event = MakeEvent();
    auto& move = AddStep(event, ParametersType::MoveObjectTowards);
    move.target = &thing.transform();
    // Chooses the player as the goal. target2 is empty before the run and holds the player
    // afterwards, as with the gradual look.
    move.boolVar5 = true;
    event.ActivateEvent();
    EXPECT_EQ(move.target2.Get(), &player.transform());
    EXPECT_EQ(thing.GetComponent<MovingLookingEvent>()->destinationObject.Get(),
              &player.transform());
}

TEST_F(StepActionTest, StopMovingAndLookingClearsTheChosenFlags) {
    GameObject& thing = Make("Thing");
    auto& mover = thing.AddComponent<MovingLookingEvent>();
    mover.onMoving = mover.onLooking = true;
    EventActivator& event = MakeEvent();
    auto& stop = AddStep(event, ParametersType::StopMovingAndLooking);
    stop.target = &thing.transform();
    // boolVar stands for moving and boolVar2 for looking. A flag left false leaves that part of
    // the mover as it is, so the thing can stop and go on looking.
    stop.boolVar = true;
    event.ActivateEvent();
    EXPECT_FALSE(mover.onMoving);
    EXPECT_TRUE(mover.onLooking);
    stop.boolVar2 = true;
    event.ActivateEvent();
    EXPECT_FALSE(mover.onLooking);
}

TEST_F(StepActionTest, PlayLegacyAnimationQueuesTheClipOnItsLayerOrStopsIt) {
    auto clip = std::make_shared<AnimationClip>();
    clip->id = clip->name = "Wave";
    clip->length = 2;
    GameObject& thing = Make("Thing");
    auto& anim = thing.AddComponent<Animation>();
    // Keeps the component from starting a clip by itself, so a playing clip can only be the work
    // of the step.
    anim.playAutomatically = false;
    anim.clips.push_back(clip);
    EventActivator& event = MakeEvent();
    auto& play = AddStep(event, ParametersType::PlayLegacyAnimation);
    play.target = &thing.transform();
    play.animClip = clip;
    play.intVar = 2;
    event.ActivateEvent();
    EXPECT_TRUE(anim.IsPlaying("Wave"));
    ASSERT_NE(anim.GetState("Wave"), nullptr);
    // The layer comes from the step's intVar and is set on the state of the clip.
    EXPECT_EQ(anim.GetState("Wave")->layer, 2);

    // The same flag turns the step from playing into stopping; the clip is still needed to say
    // what to stop.
    play.boolVar = true;
    event.ActivateEvent();
    EXPECT_FALSE(anim.IsPlaying("Wave"));
}

TEST_F(StepActionTest, PlayAnimatorAnimationPlaysAStateOrSetsATrigger) {
    auto controller = std::make_shared<AnimatorController>();
    for (const char* name : {"Idle", "Wave", "Bow"}) {
        AnimatorStateDef state;
        state.name = name;
        controller->states.push_back(state);
    }
    AnimatorParameter bow;
    bow.name = "Bow";
    bow.type = AnimatorControllerParameterType::Trigger;
    controller->parameters = {bow};
    // The transition names a target and a parameter but no state to start from. It is taken from
    // Wave further down, when the trigger is set.
    AnimatorTransition toBow;
    toBow.to = "Bow";
    toBow.parameter = "Bow";
    controller->transitions = {toBow};
    GameObject& thing = Make("Thing");
    auto& animator = thing.AddComponent<Animator>();
    animator.controller = controller;
    EventActivator& event = MakeEvent();
    auto& play = AddStep(event, ParametersType::PlayAnimatorAnimation);
    play.target = &thing.transform();
    play.animName = "Wave";
    // With boolVar off the step plays the state named in animName directly, without needing any
    // transition.
    event.ActivateEvent();
    Frames(1);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Wave"));

    // Now the step sets the trigger named in stringVar instead. animName still says Wave, so
    // ending in Bow shows that it is ignored in this mode.
    play.boolVar = true;
    play.stringVar = "Bow";
    event.ActivateEvent();
    Frames(2);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Bow"));
}

TEST_F(StepActionTest, PlayBgmUsesOrAddsTheSourceOnTheTargetAndCanStopIt) {
    auto music = std::make_shared<AudioClip>();
    music->id = music->name = "theme";
    music->length = 30;
    // The speaker starts without an AudioSource, so the first run has to add one.
    GameObject& speaker = Make("Speaker");
    EventActivator& event = MakeEvent();
    auto& bgm = AddStep(event, ParametersType::PlayBGM);
    bgm.target = &speaker.transform();
    bgm.audiClip = music;
    // Makes the music loop. The flag boolVar, set further down, makes the step stop the source
    // instead.
    bgm.boolVar2 = true;
    event.ActivateEvent();
    auto* source = speaker.GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->clip, music);
    EXPECT_TRUE(source->loop);
    EXPECT_TRUE(source->isPlaying());

    bgm.boolVar = true;
    event.ActivateEvent();
    EXPECT_FALSE(source->isPlaying());
    // The second run must find the source added by the first. A second source would leave the
    // first one playing.
    EXPECT_EQ(speaker.GetComponents<AudioSource>().size(), 1u);
}

TEST_F(StepActionTest, PlayOneShotAudioPlaysOverTheCurrentSound) {
    auto knock = std::make_shared<AudioClip>();
    knock->id = knock->name = "knock";
    knock->length = 1;
    GameObject& door = Make("Door");
    EventActivator& event = MakeEvent();
    auto& shot = AddStep(event, ParametersType::PlayOneShotAudio);
    shot.target = &door.transform();
    shot.audiClip = knock;
    event.ActivateEvent();
    auto* source = door.GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->oneShotsPlaying(), 1);
    // A one-shot is counted apart from the source's own clip, which stays empty. This is what lets
    // it sound over music without replacing it.
    EXPECT_EQ(source->clip, nullptr);
}

// This step takes no target: it writes to the render settings that the whole program shares.
TEST_F(StepActionTest, AmbientEditorSetsFogColourDensityAndSky) {
    auto sky = std::make_shared<Material>();
    sky->id = sky->name = "night";
    EventActivator& event = MakeEvent();
    auto& look = AddStep(event, ParametersType::AmbientEditor);
    look.colorVar = Color(0.1f, 0.2f, 0.3f, 1);
    look.floatVar = 0.05f;
    look.matVar = sky;
    event.ActivateEvent();
    RenderState& render = RenderSettings::Get();
    EXPECT_EQ(render.fogColor, Color(0.1f, 0.2f, 0.3f, 1));
    EXPECT_FLOAT_EQ(render.fogDensity, 0.05f);
    EXPECT_EQ(render.skybox, sky);
}

TEST_F(StepActionTest, LightEditorSetsTheLight) {
    GameObject& lamp = Make("Lamp");
    auto& light = lamp.AddComponent<Light>();
    EventActivator& event = MakeEvent();
    auto& edit = AddStep(event, ParametersType::LightEditor);
    edit.lightVar = &light;
    edit.colorVar = Color::red;
    // The three numbers differ from each other, so a step that mixed up intensity, bounce and
    // shadow strength would fail.
    edit.lightIntesity = 2;
    edit.floatVar2 = 0.25f;
    edit.floatVar3 = 0.75f;
    event.ActivateEvent();
    EXPECT_EQ(light.color, Color::red);
    EXPECT_FLOAT_EQ(light.intensity, 2);
    EXPECT_FLOAT_EQ(light.bounceIntensity, 0.25f);
    EXPECT_FLOAT_EQ(light.shadowStrength, 0.75f);
}

TEST_F(StepActionTest, MoveImageShowsTheImageAndConfiguresItsMover) {
    GameObject& panel = Make("Panel");
    panel.AddComponent<RectTransform>();
    auto& image = panel.AddComponent<Image>();
    // Hidden at first, to show that the step activates the object before it sets the image in
    // motion.
    panel.SetActive(false);
    EventActivator& event = MakeEvent();
    auto& move = AddStep(event, ParametersType::MoveImage);
    move.imageVar = &image;
    move.vector3Var = {200, 50, 0};
    move.floatVar4 = 80;
    // Switches the resizing on. The size and its speed come from vector2Var and floatVar5, apart
    // from the destination and speed of the move.
    move.boolVar2 = true;
    move.vector2Var = {300, 40};
    move.floatVar5 = 20;
    event.ActivateEvent();
    EXPECT_TRUE(panel.activeSelf());
    auto* mover = panel.GetComponent<MoveImage>();
    ASSERT_NE(mover, nullptr);
    // No frame has run yet, so the fields still hold exactly what the step wrote.
    EXPECT_TRUE(mover->onMoving);
    EXPECT_TRUE(mover->onScaling);
    EXPECT_EQ(mover->destinationPosition, Vector3(200, 50, 0));
    EXPECT_EQ(mover->speed, 80);
    EXPECT_EQ(mover->size, Vector2(300, 40));
    EXPECT_EQ(mover->scalingSpeed, 20);
}

TEST_F(StepActionTest, ScreenShakeAddsTheShakerToTheMainCameraAndIgnoresASecondShake) {
    GameObject& cam = Make("Camera");
    cam.tag = "MainCamera";
    cam.AddComponent<Camera>();
    EventActivator& event = MakeEvent();
    auto& first = AddStep(event, ParametersType::ScreenShake);
    first.floatVar = 1;
    first.floatVar2 = 0.5f;
    auto& second = AddStep(event, ParametersType::ScreenShake);
    // Both steps run within one activation, before any frame. If the second were accepted,
    // shakingv would read 9 instead of 1.
    second.floatVar = 9;
    second.floatVar2 = 5;
    event.ActivateEvent();
    auto* shaker = cam.GetComponent<ShakeScreen>();
    ASSERT_NE(shaker, nullptr);
    EXPECT_EQ(cam.GetComponents<ShakeScreen>().size(), 1u);
    EXPECT_TRUE(shaker->onShaking);
    EXPECT_EQ(shaker->shakingv, 1) << "the second shake is ignored while the first lasts";
    // Half a second is 30 frames, so one more is past the end. The strength is then back at zero
    // and the shaker is ready for another shake.
    Frames(31);
    EXPECT_FALSE(shaker->onShaking);
    EXPECT_EQ(shaker->shakingv, 0);
}

TEST_F(StepActionTest, SetTimeScaleSetsThePlatformTimeScale) {
    EventActivator& event = MakeEvent();
    // The value is read from floatVar3, not from floatVar as in the Wait step.
    AddStep(event, ParametersType::SetTimeScale).floatVar3 = 0.25f;
    event.ActivateEvent();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.25f);
}

TEST_F(StepActionTest, SendMessageReachesTheTargetOrTheStepsOwnObject) {
    GameObject& other = Make("Other");
    auto& otherProbe = other.AddComponent<Probe>();
    EventActivator& event = MakeEvent();
    auto& ownProbe = event.gameObject().AddComponent<Probe>();
    auto& toOther = AddStep(event, ParametersType::SendMessage);
    toOther.target = &other.transform();
    toOther.msgString = "Ping";
    // This step has no target, so its message goes to the object that holds the event.
    AddStep(event, ParametersType::SendMessage).msgString = "Pong";
    event.ActivateEvent();
    EXPECT_EQ(otherProbe.pings, 1);
    // The own object would also understand Ping, so zero pings show that a message with a target
    // is not sent to the sender as well.
    EXPECT_EQ(ownProbe.pings, 0);
    EXPECT_EQ(ownProbe.pongs, 1);
}

TEST_F(StepActionTest, BreakEventEndsTheEventAndRunsNoFurtherStep) {
    EventActivator& event = MakeEvent();
    AddStep(event, ParametersType::BreakEvent);
    AddMarker(event, 1);
    event.ActivateEvent();
    EXPECT_FALSE(Marked(1));
    EXPECT_FALSE(event.eventRunning);
    // runEvent is back at the first step, so the event can be activated again from the start.
    EXPECT_EQ(event.runEvent, 0);
}

TEST_F(StepActionTest, GoToEventJumpsToItsStep) {
    EventActivator& event = MakeEvent();
    // intVar is an index counted from zero. The jump itself is step 0 and the first marker step 1,
    // so 2 skips that marker and lands on the second.
    AddStep(event, ParametersType::GoToEvent).intVar = 2;
    AddMarker(event, 1);
    AddMarker(event, 2);
    event.ActivateEvent();
    EXPECT_FALSE(Marked(1));
    EXPECT_TRUE(Marked(2));
}

// Adds a scene file on disk that the world can open by name. The fixture's address in the
// directory name keeps it apart from other fixtures alive in this process.
class ChangeSceneTest : public StepActionTest {
protected:
    void SetUp() override {
        // The base must be set up first, because the world is used below to register the scene.
        StepActionTest::SetUp();
        dir = std::filesystem::temp_directory_path() /
              ("sg_events_" + std::to_string(reinterpret_cast<uintptr_t>(this)));
        std::filesystem::create_directories(dir);
        // The stream is a temporary, destroyed at the end of this statement. The file is therefore
        // flushed and closed before AddExternalScene is given its path.
        std::ofstream(dir / "school.json")
            << R"({ "name": "School", "objects": [ { "name": "Desk" } ] })";
        std::string name;
        ASSERT_TRUE(world.scenes().AddExternalScene(dir / "school.json", name));
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(ChangeSceneTest, PlacesThePlayerRunsTheFollowingStepsInTheOldSceneThenOpensTheScene) {
    GameObject& player = Make("Hero");
    player.tag = "Player";
    // Keeps the player alive across the scene change, while ordinary objects belong to the scene
    // that is left.
    world.DontDestroyOnLoad(player);
    GameObject& lamp = Make("Lamp");
    EventActivator& event = MakeEvent();
    auto& go = AddStep(event, ParametersType::ChangeScene);
    go.stringVar = "School";
    go.boolVar = true;
    go.vector3Var = {1, 0, 2};
    go.vector3Var2 = {0, 180, 0};
    // Comes after the scene change on purpose: if the scene were opened at once, the lamp would be
    // gone before this step could act on it.
    AddStep(event, ParametersType::DisableObject).target = &lamp.transform();
    event.ActivateEvent();
    // The player is moved during the activation itself, before the new scene is there.
    EXPECT_TRUE(Near(player.transform().position(), {1, 0, 2}));
    EXPECT_TRUE(Near(player.transform().eulerAngles(), {0, 180, 0}));
    EXPECT_FALSE(lamp.activeSelf()) << "the step after ChangeScene runs in the old scene";
    EXPECT_EQ(SceneManager::GetActiveScene().name, "");
    // The request to change scenes is carried out only when a frame runs. Desk is defined nowhere
    // but in the scene file, so finding it shows that the file was loaded.
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "School");
    EXPECT_NE(world.FindByPath("Desk"), nullptr);
}

}  // namespace
}  // namespace sg::testing

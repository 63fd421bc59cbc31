// Starting events, the freeze with its tagged objects, the key prompt and the player switches.
#include "EventTestSupport.h"
#include "events/PlayerActivateEvent.h"
#include "events/PlayerSwitches.h"
#include "platform/packages/ThirdPersonController.h"
#include "platform/packages/ThirdPersonInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collision.h"
#include "platform/ui/UISystem.h"

namespace sg::testing {
namespace {

// Base of the prompt and switch fixtures below as well, so a change here reaches those tests too.
class ActivationTest : public EventTest {
protected:
    struct Tagged {
        GameObject* player;
        GameObject* tombol;
        GameObject* tombol2;
        GameObject* moving;
    };
    // Sets up the state outside a freeze: player and tombol are active, tombol2 and moving are
    // not. A freeze turns all four around, and its end restores them.
    Tagged MakeTaggedObjects() {
        Tagged t{&Make("Hero"), &Make("Tombol"), &Make("Tombol2"), &Make("Moving")};
        t.player->tag = "Player";
        t.tombol->tag = "Tombol";
        t.tombol2->tag = "Tombol2";
        t.moving->tag = "Moving";
        t.tombol2->SetActive(false);
        t.moving->SetActive(false);
        return t;
    }
};

TEST_F(ActivationTest, FreezeHidesThePlayerAndSwapsTheTaggedObjectsAndEndEventUndoesIt) {
    Tagged t = MakeTaggedObjects();
    EventActivator& event = MakeEvent();
    event.freezePlayerDuringEvent = true;
    event.mainPlayer = &t.player->transform();
    AddStep(event, ParametersType::Wait).floatVar = 1;
    Frames(1);  // Start finds the tagged objects
    EXPECT_EQ(event.tombol.Get(), t.tombol);
    EXPECT_EQ(event.tombol2.Get(), nullptr) << "an inactive object is not found by tag";

    // Assigned by hand because both objects were inactive when Start searched by tag. The swap
    // below could not reach them otherwise.
    event.tombol2 = t.tombol2;
    event.moving = t.moving;
    // The checks that follow run before another frame, so the freeze and the swap must happen
    // inside this call.
    event.ActivateEvent();
    EXPECT_TRUE(EventActivator::globalFreeze);
    EXPECT_FALSE(t.player->activeSelf());
    EXPECT_FALSE(t.tombol->activeSelf());
    EXPECT_TRUE(t.tombol2->activeSelf());
    EXPECT_TRUE(t.moving->activeSelf());

    // Sixty frames make up the one second of the Wait step. It is the last step, so the event ends
    // here and undoes the freeze.
    Frames(60);
    EXPECT_FALSE(EventActivator::globalFreeze);
    EXPECT_TRUE(t.player->activeSelf());
    EXPECT_TRUE(t.tombol->activeSelf());
    EXPECT_FALSE(t.tombol2->activeSelf());
    EXPECT_FALSE(t.moving->activeSelf());
}

// The flag is static and keeps no count of the events that raised it, so the first end clears it
// for both.
TEST_F(ActivationTest, TwoOverlappingFreezingEventsShareOneFlagThatTheFirstToEndClears) {
    Tagged t = MakeTaggedObjects();
    EventActivator& shortEvent = MakeEvent("Short");
    EventActivator& longEvent = MakeEvent("Long");
    for (EventActivator* e : {&shortEvent, &longEvent}) e->freezePlayerDuringEvent = true;
    AddStep(shortEvent, ParametersType::Wait).floatVar = 0.5f;
    AddStep(longEvent, ParametersType::Wait).floatVar = 2;
    Frames(1);
    shortEvent.ActivateEvent();
    longEvent.ActivateEvent();
    EXPECT_FALSE(t.tombol->activeSelf());
    // Thirty frames are the 0.5 s of the short event. The long one still has about 1.5 s of its
    // wait left, which the last check confirms.
    Frames(30);
    EXPECT_FALSE(EventActivator::globalFreeze) << "cleared although the long event still runs";
    EXPECT_TRUE(t.tombol->activeSelf());
    EXPECT_TRUE(longEvent.eventRunning);
}

// Start runs the steps without going through ActivateEvent, which is what sets eventRunning. The
// marker step finishes at once, so runEvent already points at the Wait step after one frame.
TEST_F(ActivationTest, AutoStartRunsStepZeroBeforeTheFirstFrameWithoutSettingEventRunning) {
    EventActivator& event = MakeEvent("Auto", StartConditions::AutoStart);
    event.freezePlayerDuringEvent = true;
    AddMarker(event, 1);
    AddStep(event, ParametersType::Wait).floatVar = 1;
    Frames(1);
    EXPECT_TRUE(Marked(1));
    EXPECT_TRUE(EventActivator::globalFreeze);
    EXPECT_EQ(event.runEvent, 1);
    EXPECT_FALSE(event.eventRunning);
    EXPECT_EQ(event.gameObject().tag, "Untagged");
    event.ActivateEvent();  // ignored once it has advanced
    EXPECT_EQ(event.runEvent, 1);
}

TEST_F(ActivationTest, AnAutoStartEventStillOnStepZeroCanBeStartedASecondTime) {
    EventActivator& event = MakeEvent("Auto", StartConditions::AutoStart);
    AddStep(event, ParametersType::Wait).floatVar = 1;
    // Adds 1 to globalInt[2] when reached: intVar is the index, math the operation and intVar2 the
    // amount. The value therefore counts how many runs came past the wait.
    auto& count = AddStep(event, ParametersType::ControlVariable);
    count.intVar = 2;
    count.math = IntValueSet::Plus;
    count.intVar2 = 1;
    Frames(1);
    EXPECT_EQ(event.runEvent, 0);
    EXPECT_FALSE(event.eventRunning);
    // The wait begun by Start is still pending, so from here two runs go through the same steps.
    // Each adds 1 after its second, which gives the 2 below.
    event.ActivateEvent();  // not refused: runEvent is 0 and eventRunning false
    EXPECT_TRUE(event.eventRunning);
    Frames(60);
    EXPECT_EQ(EventSetting::globalInt[2], 2) << "both waits went on to the counting step";
}

// Start gives the tag according to the start condition. ActivateTrigger checks the condition
// itself, so the event with None refuses the same call that starts the KeyTrigger one.
TEST_F(ActivationTest, KeyTriggerEventsAreTaggedForThePrompt) {
    EventActivator& event = MakeEvent("Mum", StartConditions::KeyTrigger);
    AddMarker(event, 1);
    Frames(1);
    EXPECT_EQ(event.gameObject().tag, "TriggerEvent");
    event.ActivateTrigger();
    EXPECT_TRUE(Marked(1));
    EventActivator& other = MakeEvent("Other", StartConditions::None);
    AddMarker(other, 2);
    other.ActivateTrigger();
    EXPECT_FALSE(Marked(2));
}

TEST_F(ActivationTest, LookAtPlayerTurnsTheEventObjectForOneSecondAboutTheVerticalAxis) {
    GameObject& player = Make("Hero");
    player.tag = "Player";
    // Ten units along x and five up. With lockYAngle the height is dropped, so the object ends up
    // facing (1, 0, 0) instead of tilting upwards.
    player.transform().SetPosition({10, 5, 0});
    EventActivator& event = MakeEvent();
    event.lookAtPlayer = true;
    event.lockYAngle = true;
    // Three seconds, so that the event outlasts the turn and onLooking falls because its own
    // second is over, not because the event ended.
    AddStep(event, ParametersType::Wait).floatVar = 3;
    event.ActivateEvent();
    EXPECT_TRUE(event.onLooking);
    // Nobody assigned mainPlayer here: the event found the hero by tag during activation.
    EXPECT_EQ(event.mainPlayer.Get(), &player.transform());
    Frames(59);
    EXPECT_TRUE(event.onLooking);
    Vector3 f = event.transform().forward();
    EXPECT_NEAR(f.x, 1, 1e-3f);
    EXPECT_NEAR(f.y, 0, 1e-4f);
    Frames(1);
    EXPECT_FALSE(event.onLooking);
}

// The handlers are called directly with the colliders, so the objects may all stand in one place
// without the physics starting anything first.
TEST_F(ActivationTest, TriggerEnterStartsOnlyForThePlayerAndCollideForAnything) {
    GameObject& player = Make("Hero");
    player.tag = "Player";
    auto& playerBox = player.AddComponent<BoxCollider>();
    GameObject& ball = Make("Ball");
    auto& ballBox = ball.AddComponent<BoxCollider>();
    EventActivator& door = MakeEvent("Door", StartConditions::TriggerEnter);
    AddMarker(door, 1);
    EventActivator& wall = MakeEvent("Wall", StartConditions::Collide);
    AddMarker(wall, 2);

    door.OnTriggerEnter(ballBox);
    EXPECT_FALSE(Marked(1));
    door.OnTriggerEnter(playerBox);
    EXPECT_TRUE(Marked(1));
    // Filled by hand with nothing but the collider. A handler that reads more of the collision
    // needs more set here.
    Collision hit;
    hit.collider = &ballBox;
    wall.OnCollisionEnter(hit);
    EXPECT_TRUE(Marked(2));
}

// ---- the key prompt ----

class PromptTest : public ActivationTest {
protected:
    // The base must run first, as the objects below are made in its world. The prompt sits on Eye,
    // a child of the hero, and looks along z from the origin. Mum has one step, a wait of one
    // second, to which tests may add more.
    void SetUp() override {
        ActivationTest::SetUp();
        GameObject& hero = Make("Hero");
        hero.tag = "Player";
        eye = &Make("Eye", &hero);
        prompt = &eye->AddComponent<PlayerActivateEvent>();
        mum = &MakeEvent("Mum", StartConditions::KeyTrigger);
        mum->gameObject().AddComponent<BoxCollider>().size = {1, 2, 0.2f};
        AddStep(*mum, ParametersType::Wait).floatVar = 1;
    }
    // Takes the centre of the box. Mum is 0.2 deep, so the near face that the ray meets lies 0.1
    // closer.
    void PlaceMum(float z) { mum->transform().SetPosition({0, 0, z}); }
    // Looks at the labels on screen now, whereas the transcript also keeps earlier ones and could
    // not show that the prompt has gone.
    bool PromptShown() {
        for (const GUILabel& l : world.Service<UISystem>().labels())
            if (l.text == "[e] Check") return true;
        return false;
    }
    GameObject* eye = nullptr;
    PlayerActivateEvent* prompt = nullptr;
    EventActivator* mum = nullptr;
};

TEST_F(PromptTest, ShowsWithinCheckDistanceAndNotBeyondIt) {
    PlaceMum(1.5f + 0.1f - 0.05f);  // the near face at 1.45
    Frames(2);
    EXPECT_TRUE(prompt->showUi);
    EXPECT_TRUE(PromptShown());
    EXPECT_TRUE(world.transcript().Contains("label", "[e] Check"));

    // Puts the near face at 1.6. With the 1.45 above this brackets the check distance.
    PlaceMum(1.6f + 0.1f);
    Frames(2);
    EXPECT_FALSE(prompt->showUi);
    EXPECT_FALSE(PromptShown());
}

TEST_F(PromptTest, AnObjectInBetweenHidesThePrompt) {
    // The near face at 1.1 is well within reach, so distance is not what hides the prompt. The
    // wall's face at 0.55 is met first.
    PlaceMum(1.2f);
    GameObject& wall = Make("Wall");
    wall.transform().SetPosition({0, 0, 0.6f});
    wall.AddComponent<BoxCollider>().size = {2, 2, 0.1f};
    Frames(2);
    EXPECT_FALSE(prompt->showUi);
}

TEST_F(PromptTest, TheTriggerButtonStartsTheEventIsIgnoredWhileItRunsAndStartsItAgainAfter) {
    // Placed behind the wait, so the number grows when a run completes and not when it starts.
    auto& count = AddStep(*mum, ParametersType::ControlVariable);
    count.intVar = 2;
    count.math = IntValueSet::Plus;
    count.intVar2 = 1;
    PlaceMum(1);
    Frames(1);
    world.input().TapButton("e");
    Frames(1);
    EXPECT_TRUE(mum->eventRunning);
    EXPECT_TRUE(PromptShown()) << "a non-freezing event leaves the prompt up";
    Frames(30);
    world.input().TapButton("e");
    Frames(1);
    // Brings the first run past its 60 frames, counted from the first press. Had the second press
    // begun a new run, that one would still be waiting now and eventRunning would be true.
    Frames(40);
    EXPECT_EQ(EventSetting::globalInt[2], 1) << "the press during the event did nothing";
    EXPECT_FALSE(mum->eventRunning);
    world.input().TapButton("e");
    Frames(1);
    EXPECT_TRUE(mum->eventRunning);
    EXPECT_EQ(mum->runEvent, 0);
}

TEST_F(PromptTest, WhileFrozenThePromptDisappearsAndTheButtonIsIgnored) {
    PlaceMum(1);
    Frames(2);
    ASSERT_TRUE(PromptShown());
    // Raised by hand and not by an event, so nothing can end and clear it while the test looks.
    EventActivator::globalFreeze = true;
    Frames(1);
    EXPECT_FALSE(PromptShown());
    EXPECT_TRUE(prompt->showUi) << "showUi keeps its value while frozen";
    world.input().TapButton("e");
    Frames(1);
    EXPECT_FALSE(mum->eventRunning);
}

TEST_F(PromptTest, AnEventOfAnotherStartConditionIsNotStartedByTheButton) {
    PlaceMum(1);
    Frames(1);
    // The frame before this is needed: Start must set the tag while the condition is still
    // KeyTrigger. The prompt goes by the tag and stays up, while the start is refused because of
    // the condition.
    mum->startCondition = StartConditions::None;  // still tagged TriggerEvent
    world.input().TapButton("e");
    Frames(1);
    EXPECT_FALSE(mum->eventRunning);
    EXPECT_TRUE(prompt->showUi);
}

// ---- the player switches ----

class SwitchTest : public ActivationTest {
protected:
    // The controller and input start out enabled, and the hero carries the Player tag by which the
    // switches find him.
    void SetUp() override {
        ActivationTest::SetUp();
        hero = &Make("Hero");
        hero->tag = "Player";
        hero->AddComponent<CharacterController>();
        controller = &hero->AddComponent<ThirdPersonController>();
        input = &hero->AddComponent<ThirdPersonInput>();
    }
    GameObject* hero = nullptr;
    ThirdPersonController* controller = nullptr;
    ThirdPersonInput* input = nullptr;
};

TEST_F(SwitchTest,
       StopWithPcHoldsThePlayerStoppedEveryFrameAndMoveAllReleasesOnlyForTheRestOfTheFrame) {
    GameObject& holder = Make("Hold");
    auto& stop = holder.AddComponent<vPlayerStop>();
    stop.PC = true;
    Frames(1);
    EXPECT_FALSE(controller->enabled());
    EXPECT_FALSE(input->enabled());
    // Takes effect at once, but the next Update of the switch disables both components again
    // because PC is still set.
    stop.MoveAll();
    EXPECT_TRUE(controller->enabled());
    Frames(1);
    EXPECT_FALSE(controller->enabled());
    // An inactive object gets no Update, so the repeated stopping ends. MoveAll can still be
    // called directly and its effect now lasts.
    holder.SetActive(false);
    stop.MoveAll();
    Frames(1);
    EXPECT_TRUE(controller->enabled()) << "the hold ends with its object";
}

TEST_F(SwitchTest, WithoutPcTheSwitchesOnlyLogButStopAllStillStops) {
    auto& stop = Make("Hold").AddComponent<vPlayerStop>();
    Frames(2);
    EXPECT_TRUE(controller->enabled());
    EXPECT_EQ(Infos(),
              (std::vector<std::string>(3, "Game normally saved ")));  // Start, then two Updates
    // Works without PC: that flag governs what Start and Update do, not the direct call.
    stop.StopAll();
    EXPECT_FALSE(controller->enabled());
    EXPECT_FALSE(input->enabled());
}

TEST_F(SwitchTest, StartWithPcHoldsThePlayerFree) {
    // Both are switched off first, as otherwise the checks below would pass without the switch
    // doing anything.
    controller->SetEnabled(false);
    input->SetEnabled(false);
    auto& start = Make("Free").AddComponent<vPlayerStart>();
    start.PC = true;
    Frames(1);
    EXPECT_TRUE(controller->enabled());
    EXPECT_TRUE(input->enabled());
    EXPECT_EQ(start.player.Get(), hero);
    EXPECT_EQ(start.m_controller.Get(), controller);
}

TEST_F(SwitchTest, PlayerMoveSwitchesItsObjectOffOnTheFrameAfterActivationAndOnlyLogs) {
    GameObject& mover = Make("Mover");
    auto& move = mover.AddComponent<vPlayerMove>();
    EXPECT_TRUE(mover.activeSelf());
    Frames(1);
    EXPECT_FALSE(mover.activeSelf());
    EXPECT_EQ(move.player.Get(), hero);
    // For this component the two calls each write one log line and leave the controller as it was.
    move.StopAll();
    move.MoveAll();
    EXPECT_EQ(Infos(), (std::vector<std::string>{"Dialog: ", "Dialog: "}));
    EXPECT_TRUE(controller->enabled());
    // Switching the object on again gives the same result one frame later, so it is not a step
    // done once in the object's life.
    mover.SetActive(true);
    Frames(1);
    EXPECT_FALSE(mover.activeSelf());
}

TEST_F(SwitchTest, WithoutAPlayerTheSwitchReportsTheMissingReference) {
    // Must happen before the frame in which the switch looks for its player by tag.
    hero->tag = "Untagged";
    Make("Hold").AddComponent<vPlayerStop>().PC = true;
    Frames(1);
    // Guards the access to Errors()[0] below, which would be invalid on an empty list.
    ASSERT_FALSE(Errors().empty());
    EXPECT_NE(Errors()[0].find("player"), std::string::npos) << Errors()[0];
    EXPECT_TRUE(controller->enabled());
}

}  // namespace
}  // namespace sg::testing

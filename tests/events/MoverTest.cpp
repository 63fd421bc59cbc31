// The mover, the image mover, the image fade and the screen shake.
#include "EventTestSupport.h"
#include "events/FadeImage.h"
#include "events/MoveImage.h"
#include "events/MovingLookingEvent.h"
#include "events/ShakeScreen.h"
#include "platform/physics/CharacterController.h"
#include "platform/rendering/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace sg::testing {
namespace {

class MoverTest : public EventTest {
protected:
    // An event whose step 0 moves `thing` to (10, 0, 0) and waits for the arrival.
    EventActivator& MakeMoveEvent(GameObject& thing, bool stopWhenReach) {
        EventActivator& event = MakeEvent();
        auto& move = AddStep(event, ParametersType::MoveObject);
        move.target = &thing.transform();
        move.vector3Var = {10, 0, 0};
        move.floatVar = 5;
        move.floatVar2 = 0.1f;
        // Makes the event rest on this step until the mover reports the arrival. Without it the
        // event would go on at once and the count below would say nothing about arriving.
        move.sendBack = true;
        move.stopMoving = stopWhenReach;
        move.msgString = "Ping";
        // Adds one to globalInt[1] when the event gets past the move, so the tests read that
        // variable as the number of arrivals the event was told about.
        auto& count = AddStep(event, ParametersType::ControlVariable);
        count.intVar = 1;
        count.math = IntValueSet::Plus;
        count.intVar2 = 1;
        return event;
    }
};

TEST_F(MoverTest, TenUnitsAtFiveArriveOnTheFrameAfterComingWithinReach) {
    GameObject& thing = Make("Thing");
    auto& probe = thing.AddComponent<Probe>();
    EventActivator& event = MakeMoveEvent(thing, true);
    event.ActivateEvent();
    auto* mover = thing.GetComponent<MovingLookingEvent>();
    ASSERT_NE(mover, nullptr);
    int frames = 0;
    // The cap of 1000 frames ends the loop if the mover never comes within reach, so a broken
    // mover fails the test instead of hanging it.
    while (thing.transform().position().x < 9.9f && frames < 1000) {
        world.Step(kDt);
        ++frames;
    }
    // After 118 frames the thing is at 9.83, still short of 9.9; frame 119 takes it to 9.92.
    EXPECT_EQ(frames, 119);  // 9.9 units at 5/60 a frame
    EXPECT_EQ(EventSetting::globalInt[1], 0) << "within reach, not yet seen";
    // The frame that brings the thing within reach only moves it. The next one notices the
    // arrival, and then the flag, the message and the waiting event change together.
    world.Step(kDt);
    EXPECT_EQ(EventSetting::globalInt[1], 1);
    EXPECT_FALSE(mover->onMoving);
    EXPECT_TRUE(mover->stopSending);
    EXPECT_EQ(probe.pings, 1);
    // Having stopped, the mover must not report again, so ten more frames leave the single ping as
    // it was.
    Frames(10);
    EXPECT_EQ(probe.pings, 1);
}

TEST_F(MoverTest, WithoutStopWhenReachTheEventContinuesOnceAndTheArrivalMessageRepeats) {
    GameObject& thing = Make("Thing");
    auto& probe = thing.AddComponent<Probe>();
    EventActivator& event = MakeMoveEvent(thing, false);
    event.ActivateEvent();
    // The arrival is noticed on frame 120, as in the test above, so 125 frames are safely past it.
    Frames(125);
    EXPECT_EQ(EventSetting::globalInt[1], 1);
    int pings = probe.pings;
    EXPECT_GE(pings, 1);
    Frames(10);
    // The mover stays active within reach and sends its message on each frame, so ten frames bring
    // exactly ten more pings.
    EXPECT_EQ(probe.pings, pings + 10);
    EXPECT_EQ(EventSetting::globalInt[1], 1) << "the waiting step is told only once";
    EXPECT_TRUE(thing.GetComponent<MovingLookingEvent>()->onMoving);
}

TEST_F(MoverTest, ANonWaitingStepLeavesAnOwedArrivalToTheEarlierWaitingStep) {
    GameObject& thing = Make("Thing");
    EventActivator& event = MakeMoveEvent(thing, true);
    event.ActivateEvent();
    // Ten frames at 5/60 take the thing to about x = 0.83, far from the first destination.
    Frames(10);
    // Another event re-targets the mover without waiting: the first event still gets its arrival.
    EventActivator& other = MakeEvent("Other");
    auto& redirect = AddStep(other, ParametersType::MoveObject);
    redirect.target = &thing.transform();
    redirect.vector3Var = {0, 0, 1};
    redirect.floatVar = 5;
    redirect.floatVar2 = 0.1f;
    other.ActivateEvent();
    // The new destination is about 1.3 units away, which takes some 15 frames at this speed, so 30
    // are enough to arrive and report.
    Frames(30);
    // The redirecting step did not ask for the arrival, so the claim of the first event survives.
    // Its count step runs although the thing reached a different place than that event had asked
    // for.
    EXPECT_EQ(EventSetting::globalInt[1], 1);
    EXPECT_FALSE(event.eventRunning);
}

TEST_F(MoverTest, AMovingDestinationObjectIsFollowedAndReachedOnlyWhenClose) {
    GameObject& thing = Make("Thing");
    GameObject& target = Make("Runner");
    target.transform().SetPosition({0, 0, 2});
    auto& mover = thing.AddComponent<MovingLookingEvent>();
    mover.destinationObject = &target.transform();
    mover.moveSpeed = 2.5f;
    mover.onMoving = true;
    mover.sendMsgWhenReact = "Ping";
    auto& probe = thing.AddComponent<Probe>();
    for (int k = 0; k < 120; ++k) {
        // The runner moves before the step, so the mover sees its newest position within the same
        // frame. That is why destinationPosition can be compared exactly after the loop.
        target.transform().SetPosition(target.transform().position() + Vector3(0, 0, 2.0f / 60));
        world.Step(kDt);
    }
    // In two seconds the gap shrinks from 2 units to about 1, which is still out of reach.
    EXPECT_EQ(probe.pings, 0) << "it gains only 0.5 units a second on the runner";
    EXPECT_EQ(mover.destinationPosition, target.transform().position());
    // At 50 units a second a frame covers 0.83 units, so the remaining gap closes in two frames
    // and the third leaves room for the report.
    mover.moveSpeed = 50;
    Frames(3);
    EXPECT_GE(probe.pings, 1);
}

TEST_F(MoverTest, LockYAngleTurnsOnlyAboutTheVerticalAxis) {
    GameObject& thing = Make("Thing");
    GameObject& balloon = Make("Balloon");
    // The balloon is high up but at equal x and z, so a level look at it points 45 degrees between
    // the two axes. Equal x and z in the forward vector show the turn is complete, and y near zero
    // shows the height was ignored.
    balloon.transform().SetPosition({5, 20, 5});
    auto& mover = thing.AddComponent<MovingLookingEvent>();
    mover.lookAtObject = &balloon.transform();
    mover.onLooking = true;
    mover.lockYAngle = true;
    mover.lookSpeed = 60;
    Frames(5);
    Vector3 f = thing.transform().forward();
    EXPECT_NEAR(f.y, 0, 1e-4f);
    EXPECT_NEAR(f.x, f.z, 1e-3f);
}

TEST_F(MoverTest, TheCharacterControllerPathMovesThroughTheController) {
    GameObject& walker = Make("Walker");
    walker.AddComponent<CharacterController>();
    walker.transform().SetPosition({0, 1, 0});
    auto& mover = walker.AddComponent<MovingLookingEvent>();
    mover.useCharacterController = true;
    mover.destinationPosition = {0, 1, 3};
    mover.moveSpeed = 3;
    mover.onMoving = true;
    mover.stopWhenReach = true;
    Frames(30);
    // Thirty frames at 3 units a second make 1.5 units, half of the way.
    EXPECT_NEAR(walker.transform().position().z, 1.5f, 0.05f);
    Frames(40);
    EXPECT_FALSE(mover.onMoving);
    // The whole way takes 60 frames and 70 have run. The tolerance is wider here because the mover
    // stops once it is within reach, not exactly on the point.
    EXPECT_NEAR(walker.transform().position().z, 3, 0.15f);
}

TEST_F(MoverTest, TheCharacterControllerPathWithoutAControllerWarnsOnce) {
    GameObject& walker = Make("Walker");
    auto& mover = walker.AddComponent<MovingLookingEvent>();
    mover.useCharacterController = true;
    mover.destinationPosition = {0, 0, 3};
    mover.onMoving = true;
    Frames(5);
    // Five frames with a single entry show that the warning is not repeated per frame. The
    // position check below shows there is no fallback to moving the transform directly.
    EXPECT_EQ(Warnings(), std::vector<std::string>{"MovingLookingEvent on 'Walker' moves through a "
                                                   "CharacterController but its object has none"});
    EXPECT_EQ(walker.transform().position(), Vector3::zero);
}

// ---- the image mover ----

class ImageMoverTest : public EventTest {
protected:
    // Also fills the fixture's mover pointer, which is null before, so a test must call this
    // before it touches mover.
    RectTransform& MakeRect() {
        GameObject& go = Make("Panel");
        auto& rect = go.AddComponent<RectTransform>();
        mover = &go.AddComponent<MoveImage>();
        return rect;
    }
    MoveImage* mover = nullptr;
};

TEST_F(ImageMoverTest, MovesFiveUnitsASecondAndArrivesAfterTwentySeconds) {
    RectTransform& rect = MakeRect();
    mover->destinationPosition = {100, 0, 0};
    mover->onMoving = true;
    Frames(60);
    EXPECT_NEAR(rect.anchoredPosition.x, 5, 1e-3f);
    // Together with the first second this makes 1194 frames, where the image stands at about 99.5.
    Frames(60 * 19 - 6);  // 19.9 s
    EXPECT_LT(rect.anchoredPosition.x, 99.6f);
    Frames(9);  // 20.05 s
    // At 20.05 seconds an unchecked motion would be at 100.25. The exact comparison shows that the
    // last step is cut to end on the destination.
    EXPECT_EQ(rect.anchoredPosition.x, 100);
    EXPECT_TRUE(mover->onMoving) << "it keeps holding the value";
}

TEST_F(ImageMoverTest, ADestinationDepthSlowsTheApproachAndNeverArrivesInThreeDimensions) {
    RectTransform& rect = MakeRect();
    mover->destinationPosition = {3, 4,
                                  5};  // the step is measured in 3D: 5 of its 7.07 length is z
    mover->speed = 1;
    mover->onMoving = true;
    Frames(1);
    // One step is 1/60 long in 3D, but only 5/7.07 of it lies in the plane, so the image moves
    // about 0.0118.
    EXPECT_NEAR(rect.anchoredPosition.magnitude(), kDt * 5.0f / std::sqrt(50.0f), 1e-5f);
    // The depth of 5 is never used up, so the share of a step that lies in the plane shrinks with
    // the distance left. Near the end the image closes about a fifth of that distance per second,
    // and 100 seconds bring it within the tolerance.
    Frames(6000);
    EXPECT_NEAR(rect.anchoredPosition.x, 3, 1e-3f);
    EXPECT_NEAR(rect.anchoredPosition.y, 4, 1e-3f);
}

TEST_F(ImageMoverTest, MoveAndResizeRunAtTheirOwnSpeedsAndFinishIndependently) {
    RectTransform& rect = MakeRect();
    mover->destinationPosition = {10, 0, 0};
    mover->speed = 10;
    mover->size = {100, 130};
    mover->scalingSpeed = 10;
    mover->onMoving = mover->onScaling = true;
    Frames(60);
    EXPECT_NEAR(rect.anchoredPosition.x, 10, 1e-3f);
    // The height grows by 10 a second from 100, so it is at 110 when the move is already done, and
    // it needs three seconds in all to reach 130.
    EXPECT_NEAR(rect.sizeDelta.y, 110, 1e-3f);
    Frames(120);
    EXPECT_NEAR(rect.sizeDelta.y, 130, 1e-3f);
}

// ---- the fade and the shake ----

TEST_F(MoverTest, AFadeStepRunsOverItsSecondsAndTheEventAdvancesAtOnce) {
    GameObject& curtain = Make("Curtain");
    auto& image = curtain.AddComponent<Image>();
    EventActivator& event = MakeEvent();
    auto& fade = AddStep(event, ParametersType::FadeImage);
    fade.imageVar = &image;
    fade.colorVar = Color(0, 0, 0, 0);
    fade.colorVar2 = Color(0, 0, 0, 1);
    fade.floatVar3 = 2;
    AddMarker(event, 1);
    event.ActivateEvent();
    // The marker step has run before any frame has passed, so the fade does not hold up the event.
    // The start colour is applied within the same activation.
    EXPECT_TRUE(Marked(1));
    EXPECT_EQ(image.color, Color(0, 0, 0, 0));
    auto* fader = curtain.GetComponent<FadeImage>();
    ASSERT_NE(fader, nullptr);
    Frames(61);
    EXPECT_NEAR(image.color.a, 0.5f, 0.01f);
    EXPECT_TRUE(fader->fading);
    // This makes 122 frames, just over the two seconds, so the colour must be exactly the end
    // colour and the fader must have switched itself off.
    Frames(61);
    EXPECT_EQ(image.color, Color(0, 0, 0, 1));
    EXPECT_FALSE(fader->fading);
}

TEST_F(MoverTest, AFadeOfZeroSecondsCompletesAtOnceAndANegativeOneHoldsItsStartColour) {
    struct Case {
        float seconds;
        Color after;
        bool fading;
    };
    // Zero seconds must finish and not get stuck on a division by the duration. With a negative
    // duration t runs downwards, so the end is never reached and fading stays on.
    for (const Case& c : {Case{0, Color::black, false}, Case{-1, Color::white, true}}) {
        GameObject& curtain = Make("Curtain");
        auto& image = curtain.AddComponent<Image>();
        auto& fader = curtain.AddComponent<FadeImage>();
        fader.SetFirstColor(Color::white);
        fader.startColor = Color::white;
        fader.endColor = Color::black;
        // Takes a duration in seconds, not a rate.
        fader.lerpSpeed = c.seconds;
        fader.fading = true;
        Frames(120);
        EXPECT_EQ(image.color, c.after) << c.seconds << " s";
        EXPECT_EQ(fader.fading, c.fading) << c.seconds << " s";
        if (c.seconds < 0) {
            EXPECT_LT(fader.t, 0) << "t falls";
        }
    }
}

TEST_F(MoverTest, ShakeOffsetsAddUpAndAreNotUndone) {
    GameObject& cam = Make("Camera");
    cam.tag = "MainCamera";
    cam.AddComponent<Camera>();
    auto& shaker = cam.AddComponent<ShakeScreen>();
    Frames(1);
    shaker.Shake(1, 0.5f);
    float sum = 0;
    for (int k = 0; k < 30; ++k) {
        world.Step(kDt);
        // Only frames after which the shake is still on are added up. The sum still equals the
        // camera's height, so the frame that ends the shake adds no offset of its own.
        if (shaker.onShaking) {
            sum += shaker.shakeValue;
            EXPECT_LE(std::abs(shaker.shakeValue), 0.2f + 1e-6f);
        }
    }
    EXPECT_FALSE(shaker.onShaking);
    // The camera started at height 0 and is left at the sum of the offsets, not put back where it
    // was.
    EXPECT_NEAR(cam.transform().position().y, sum, 1e-4f);
    EXPECT_NE(sum, 0);
}

}  // namespace
}  // namespace sg::testing

// The openers without keys: two-sided automatic doors, sliding leaves, and the small animation
// doors and cabinets.
#include "doors/AutomaticDoor.h"
#include "doors/Door.h"
#include "doors/Pintu.h"
#include "doors/RegisterDoors.h"
#include "doors/SimpleOpenClose.h"
#include "doors/autoDoorSlide.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "support/WorldTest.h"

namespace sg::test {
namespace {

// Tests build a scene from JSON text, drive it by direct calls or by input, and then check two
// things: the fields of the door component and the lines the world wrote to its transcript.
class SimpleDoorsTest : public WorldTest {
protected:
    SimpleDoorsTest() : WorldTest({RegisterDoors}) {}
    // The contact as the loop delivers it.
    template <class B>
    void Enter(const std::string& volume, const std::string& who, bool leave = false) {
        // The volume must carry a B and the visitor a Collider, because both pointers are used
        // below without a null check. The visitor is not moved: the actors stay 20 units or more
        // away, so the contacts in a test are the ones it delivers here.
        B* b = Object(volume).GetComponent<B>();
        Collider& c = *Object(who).GetComponent<Collider>();
        if (leave)
            world.Guard(b, "OnTriggerExit", [&] { b->OnTriggerExit(c); });
        else
            world.Guard(b, "OnTriggerEnter", [&] { b->OnTriggerEnter(c); });
    }
    // Returns the animation lines gathered since the test began, in order, so an expected list
    // also proves that a refused call played nothing.
    std::vector<std::string> Animations() { return world.transcript().Texts("animation"); }
};

// The flags text is pasted directly behind the last field of the door component, so it must be
// empty or begin with a comma, as in , "m_locked": true.
std::string TwoSidedScene(const std::string& kind, const std::string& flags) {
    bool automatic = kind == "AutomaticDoor";
    // For AutomaticDoor the two triggers refer back to the gate and can open it themselves. For
    // another kind the link stays empty, so a trigger merely records who stands in it.
    std::string link =
        automatic ? R"(, "m_automaticDoor": { "ref": "Gate", "component": "AutomaticDoor" })" : "";
    // The raw strings break off in the middle of JSON values: the first ends just after the
    // opening quote of the component name, and the next supplies the closing quote after kind.
    // Trigger 0 is side A and trigger 1 is side B, and both hang under Volumes, which the door can
    // switch off as a whole.
    return R"({
    "assets": {
      "oa": { "asset": "AnimationClip", "name": "OpenA", "length": 0.5 },
      "ob": { "asset": "AnimationClip", "name": "OpenB", "length": 0.5 },
      "ca": { "asset": "AnimationClip", "name": "CloseA", "length": 0.5 },
      "cb": { "asset": "AnimationClip", "name": "CloseB", "length": 0.5 },
      "hiss": { "asset": "AudioClip", "length": 0.3 }
    },
    "objects": [
      { "name": "Gate", "components": [
          { "component": "Animation", "playAutomatically": false,
            "clips": [ { "asset": "oa" }, { "asset": "ob" }, { "asset": "ca" }, { "asset": "cb" } ] },
          { "component": ")" +
           kind + R"(", "m_doorAnimation": { "ref": "Gate", "component": "Animation" },
            "m_triggerA": { "ref": "A", "component": "DoorTrigger" }, "m_triggerB": { "ref": "B", "component": "DoorTrigger" },
            "m_triggersParent": { "ref": "Volumes" },
            "m_open_A_Name": "OpenA", "m_open_B_Name": "OpenB", "m_close_A_Name": "CloseA", "m_close_B_Name": "CloseB",
            "m_openSound": { "asset": "hiss" }, "m_closeSound": { "asset": "hiss" }, "m_unlockSound": { "asset": "hiss" })" +
           flags + R"( } ] },
      { "name": "Volumes", "children": [
          { "name": "A", "components": [ { "component": "BoxCollider", "isTrigger": true },
              { "component": "DoorTrigger", "triggerID": 0)" +
           link + R"( } ] },
          { "name": "B", "position": [0, 0, 5], "components": [ { "component": "BoxCollider", "isTrigger": true },
              { "component": "DoorTrigger", "triggerID": 1)" +
           link + R"( } ] } ] },
      { "name": "Hero", "tag": "Player", "position": [20, 0, 0], "components": [ { "component": "BoxCollider" } ] },
      { "name": "Ghoul", "tag": "Enemy", "position": [30, 0, 0], "components": [ { "component": "BoxCollider" } ] },
      { "name": "Cat", "position": [40, 0, 0], "components": [ { "component": "BoxCollider" } ] }
    ] })";
}

// State 0 is closed, 1 is open from side A and 2 is open from side B. No frame passes between the
// contacts, so the state has to change inside the handler and not when a clip ends.
TEST_F(SimpleDoorsTest, AnAutomaticDoorOpensFromTheSideEnteredAndClosesWhenBothVolumesAreEmpty) {
    LoadScene(TwoSidedScene("AutomaticDoor", ""));
    Frames(1);
    auto& gate = Get<AutomaticDoor>("Gate");
    Enter<DoorTrigger>("A", "Cat");  // neither player nor enemy
    EXPECT_EQ(gate.m_state, 0);
    Enter<DoorTrigger>("A", "Hero");
    EXPECT_EQ(gate.m_state, 1);
    Enter<DoorTrigger>("B", "Ghoul");  // already open from A: ignored
    EXPECT_EQ(gate.m_state, 1);
    Enter<DoorTrigger>("A", "Hero", true);  // B still holds the enemy
    EXPECT_EQ(gate.m_state, 1);
    Enter<DoorTrigger>("B", "Ghoul", true);
    EXPECT_EQ(gate.m_state, 0);
    // The same enemy was ignored on this side while the gate stood open from A. With both volumes
    // empty and the gate closed, the entry now counts and selects the B clips.
    Enter<DoorTrigger>("B", "Ghoul");
    EXPECT_EQ(gate.m_state, 2);
    Frames(1);
    EXPECT_EQ(Animations(), (std::vector<std::string>{"Gate plays OpenA", "Gate plays CloseA",
                                                      "Gate plays OpenB"}));
    // One sound for each accepted move: open, close, open. The cat, the enemy entering an open
    // gate and the hero leaving while B was occupied add none.
    EXPECT_EQ(world.transcript().Texts("sound").size(), 3u);
}

// The scene has no link from the triggers to this door, so walking in changes the trigger's own
// flag and leaves the gate alone. OpenSesame takes a trigger ID: side 1 gives state 2.
TEST_F(SimpleDoorsTest, ASemiAutomaticDoorOpensOnlyWhenToldAndStaysOpenWhileSomeoneIsInside) {
    LoadScene(TwoSidedScene("SemiAutomaticDoor", ""));
    Frames(1);
    auto& gate = Get<SemiAutomaticDoor>("Gate");
    Enter<DoorTrigger>("A", "Hero");
    EXPECT_EQ(gate.m_state, 0);
    EXPECT_TRUE(Get<DoorTrigger>("A").m_actorOnTrigger);
    gate.OpenSesame(1);
    EXPECT_EQ(gate.m_state, 2);
    gate.CloseSesame(0);  // someone still stands in side A
    EXPECT_EQ(gate.m_state, 2);
    Enter<DoorTrigger>("A", "Hero", true);
    // Asked while the gate is still open from B. The CloseB in the final list shows that the
    // unknown side did not replace the remembered one.
    gate.OpenSesame(7);
    gate.CloseSesame(0);
    EXPECT_EQ(gate.m_state, 0);
    gate.OpenSesame(7);  // no such side
    EXPECT_EQ(gate.m_state, 0);
    Frames(1);
    // Six calls on the gate yield two clips: the refused close and the requests for side 7 leave
    // no trace.
    EXPECT_EQ(Animations(), (std::vector<std::string>{"Gate plays OpenB", "Gate plays CloseB"}));
}

TEST_F(SimpleDoorsTest, LockedJammedAndUnpoweredDoorsStartWithTheirVolumesOff) {
    struct Case {
        const char* flags;
        bool volumesOn;
    };
    // One flag at a time, so each of the three is shown to switch the volumes off by itself, with
    // the empty string as the control case.
    const Case cases[] = {{"", true},
                          {R"(, "m_locked": true)", false},
                          {R"(, "m_jamned": true)", false},
                          {R"(, "m_needPower": true)", false}};
    std::vector<std::pair<std::string, std::string>> scenes;
    for (size_t i = 0; i < std::size(cases); ++i)
        scenes.emplace_back("S" + std::to_string(i),
                            TwoSidedScene("AutomaticDoor", cases[i].flags));
    // The four scenes are registered together under the names S0 to S3, and the loop then opens
    // them one after another in the same world.
    SetScenes(scenes);
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Adds the flags to a failure message, since the expectation below reads the same for all
        // four cases.
        SCOPED_TRACE(cases[i].flags);
        Open("S" + std::to_string(i));
        Frames(1);
        EXPECT_EQ(Object("Volumes").activeSelf(), cases[i].volumesOn);
    }
}

// Two obstacles are set together to show they are lifted separately: power brings the volumes
// back, while the lock still refuses an actor who enters.
TEST_F(SimpleDoorsTest, UnlockFreesTheDoorASecondLaterAndPowerAloneDoesNotOpenALockedDoor) {
    LoadScene(TwoSidedScene("AutomaticDoor", R"(, "m_locked": true, "m_needPower": true)"));
    Frames(1);
    auto& gate = Get<AutomaticDoor>("Gate");
    gate.SetPower();
    EXPECT_TRUE(Object("Volumes").activeSelf());
    // Calls the door directly with trigger ID 0, without going through DoorTrigger, so the refusal
    // comes from the door itself.
    gate.ActorEnterOnTrigger(0);
    EXPECT_EQ(gate.m_state, 0);  // still locked
    gate.Unlock();
    // The two waits bracket the delay: at 0.9 s the door is still locked, at 1.1 s it is free. The
    // same entry that was refused above then opens it from side A.
    RunFor(0.9f);
    EXPECT_TRUE(gate.m_locked);
    RunFor(0.2f);
    EXPECT_FALSE(gate.m_locked);
    gate.ActorEnterOnTrigger(0);
    EXPECT_EQ(gate.m_state, 1);
}

// Each leaf has one unit to travel, from 0.5 to 1.5 on its own side, which takes a third of a
// second at speed 3. The positions are local to Shop. Neither visitor has a tag, so the door
// cannot be choosing by tag.
std::string SlideScene() {
    return R"({
    "assets": { "slide": { "asset": "AudioClip", "name": "slide", "length": 0.5 },
                "thud": { "asset": "AudioClip", "name": "thud", "length": 0.5 } },
    "objects": [
      { "name": "Shop", "components": [
          { "component": "BoxCollider", "isTrigger": true }, { "component": "AudioSource", "playOnAwake": false },
          { "component": "autoDoorSlide", "doors": [ { "ref": "L" }, { "ref": "R" } ],
            "doorsOpenPosition": [ [-1.5, 0, 0], [1.5, 0, 0] ], "doorSpeed": 3,
            "soundOpenDoor": { "asset": "slide" }, "soundCloseDoor": { "asset": "thud" } } ],
        "children": [ { "name": "L", "position": [-0.5, 0, 0] }, { "name": "R", "position": [0.5, 0, 0] } ] },
      { "name": "Hero", "position": [20, 0, 0], "components": [ { "component": "BoxCollider" } ] },
      { "name": "Cart", "position": [30, 0, 0], "components": [ { "component": "BoxCollider" } ] }
    ] })";
}

TEST_F(SimpleDoorsTest, SlidingLeavesOpenForAnyoneAndCloseAfterTheHoldOnceTheLastHasLeft) {
    LoadScene(SlideScene());
    RunFor(1.0f);
    // At start the leaves rest on their closed positions: no close sound, no movement, no NaN.
    EXPECT_TRUE(world.transcript().Texts("sound").empty());
    EXPECT_EQ(Object("Shop/L").transform().localPosition(), Vector3(-0.5f, 0, 0));
    Enter<autoDoorSlide>("Shop", "Hero");
    Enter<autoDoorSlide>("Shop", "Cart");
    Enter<autoDoorSlide>("Shop", "Hero");  // listed already
    auto& shop = Get<autoDoorSlide>("Shop");
    // Three entries but two visitors: the list keeps an object once, so a single exit is enough to
    // remove the hero later.
    EXPECT_EQ(shop.objectsInTriggerZone.size(), 2u);
    Frames(1);
    // Constant speed: dt x doorSpeed per frame.
    EXPECT_NEAR(Object("Shop/L").transform().localPosition().x, -0.5f - 3 * kDt, 1e-4f);
    // One second is three times what the travel needs, so this also shows that the leaves stop on
    // the target and do not run past it.
    RunFor(1.0f);
    EXPECT_EQ(Object("Shop/L").transform().localPosition(), Vector3(-1.5f, 0, 0));
    EXPECT_EQ(Object("Shop/R").transform().localPosition(), Vector3(1.5f, 0, 0));
    Enter<autoDoorSlide>("Shop", "Hero", true);  // the cart is still inside
    EXPECT_TRUE(shop.openDoors);
    Enter<autoDoorSlide>("Shop", "Cart", true);
    // The flag drops as soon as the last visitor leaves, although the leaves stay open for the
    // hold that follows.
    EXPECT_FALSE(shop.openDoors);
    // After 2.9 s the leaves have not moved; 4.4 s after the exit they are back on their closed
    // positions. The second wait must cover the rest of the hold and the travel.
    RunFor(2.9f);
    EXPECT_EQ(Object("Shop/L").transform().localPosition(), Vector3(-1.5f, 0, 0));
    RunFor(1.5f);
    EXPECT_EQ(Object("Shop/L").transform().localPosition(), Vector3(-0.5f, 0, 0));
    EXPECT_EQ(world.transcript().Texts("sound"),
              (std::vector<std::string>{"Shop plays slide", "Shop plays thud"}));
    // Reentering during the hold reopens at once with the open sound again.
    Enter<autoDoorSlide>("Shop", "Hero");
    Enter<autoDoorSlide>("Shop", "Hero", true);
    RunFor(1.0f);
    Enter<autoDoorSlide>("Shop", "Hero");
    EXPECT_TRUE(shop.openDoors);
    // Two sounds from the first round plus one opening sound for each of the two entries. The exit
    // between them adds no thud, because one second later the hold was still running.
    EXPECT_EQ(world.transcript().Texts("sound").size(), 4u);
}

// The clips last one second, so the test can call Interact once in the middle of a clip and once
// after its end.
TEST_F(SimpleDoorsTest, PintuTogglesWithItsSoundsButNotWhileAClipPlays) {
    LoadScene(R"({
    "assets": { "open": { "asset": "AnimationClip", "name": "Open", "length": 1 },
                "shut": { "asset": "AnimationClip", "name": "Shut", "length": 1 },
                "creak": { "asset": "AudioClip", "name": "creak", "length": 0.5 },
                "bang": { "asset": "AudioClip", "name": "bang", "length": 0.5 } },
    "objects": [ { "name": "Cabinet", "components": [
        { "component": "Animation", "playAutomatically": false, "clips": [ { "asset": "open" }, { "asset": "shut" } ] },
        { "component": "Pintu", "m_doorAnimation": { "ref": "Cabinet", "component": "Animation" },
          "m_openDoorAnimationName": "Open", "m_closeDoorAnimationName": "Shut",
          "openSound": { "asset": "creak" }, "closeSound": { "asset": "bang" } } ] } ] })");
    Frames(1);
    auto& pintu = Get<Pintu>("Cabinet");
    pintu.Interact();
    EXPECT_TRUE(pintu.m_isOpen);
    Frames(10);
    pintu.Interact();  // the open clip still plays
    EXPECT_TRUE(pintu.m_isOpen);
    // Together with the ten frames above this passes the end of the one second clip, after which
    // Interact is accepted again.
    RunFor(1.0f);
    pintu.Interact();
    EXPECT_FALSE(pintu.m_isOpen);
    Frames(1);
    EXPECT_EQ(Animations(), (std::vector<std::string>{"Cabinet plays Open", "Cabinet plays Shut"}));
    // Two accepted toggles, two sounds: the call made during the open clip stayed silent as well.
    EXPECT_EQ(world.transcript().Texts("sound").size(), 2u);
}

// The hero is his own camera, two units in front of Left, whose collider his use ray meets. Right
// has no collider and stands five units aside, so a click reaches it through the link alone. With
// linked false that field is left out.
std::string CabinetScene(bool linked) {
    std::string link = linked ? R"(, "animateAdditional": { "ref": "Right" })" : "";
    return R"({
    "assets": { "cab": { "asset": "AnimatorController", "states": [
        { "name": "Idle", "length": 0.5 }, { "name": "Open", "length": 0.5 }, { "name": "Close", "length": 0.5 } ] } },
    "objects": [
      { "name": "Left", "components": [ { "component": "BoxCollider" },
          { "component": "Animator", "controller": { "asset": "cab" } },
          { "component": "SimpleOpenClose", "objectInsideDrawer": { "ref": "Cup" })" +
           link + R"( } ],
        "children": [ { "name": "Cup" } ] },
      { "name": "Right", "position": [5, 0, 0], "components": [
          { "component": "Animator", "controller": { "asset": "cab" } }, { "component": "SimpleOpenClose" } ] },
      { "name": "Hero", "tag": "Player", "position": [0, 0, -2], "components": [
          { "component": "SimplePlayerUse", "mainCamera": { "ref": "Hero" }, "OpenClose": "E",
            "Flashlight": "F", "flashlight": { "ref": "Torch" } } ],
        "children": [ { "name": "Torch", "active": false } ] }
    ] })";
}

TEST_F(SimpleDoorsTest, ACabinetIgnoresClicksUntilItsLastMoveHasFinished) {
    LoadScene(CabinetScene(false));
    Frames(1);
    auto& left = Get<SimpleOpenClose>("Left");
    EXPECT_FALSE(Object("Left/Cup").activeSelf());
    left.ObjectClicked();  // the idle state has not played through yet
    EXPECT_FALSE(left.objectOpen);
    // Longer than the 0.5 s idle state. The cabinet takes a click once its current animator state
    // has played through, so a wait like this has to come before each click that should count.
    RunFor(0.6f);
    world.input().TapKey(KeyCode::E);  // through the player's short ray
    Frames(1);
    EXPECT_TRUE(left.objectOpen);
    EXPECT_FALSE(Object("Left/Cup").activeSelf());  // clicks do not show the contents
    // Five frames into the 0.5 s Open state, so the next click is refused and the cabinet stays
    // open.
    Frames(5);
    left.ObjectClicked();
    EXPECT_TRUE(left.objectOpen);
    RunFor(0.6f);
    left.ObjectClicked();
    EXPECT_FALSE(left.objectOpen);
    // Unlike the clicks before it, this call makes the cup visible, even though the closing move
    // has only just begun.
    left.Interaksi();
    EXPECT_TRUE(Object("Left/Cup").activeSelf());
    world.input().TapKey(KeyCode::F);
    Frames(1);
    EXPECT_TRUE(Object("Hero/Torch").activeSelf());
}

TEST_F(SimpleDoorsTest, ALinkedCabinetOpensAndClosesItsPartnerWithIt) {
    LoadScene(CabinetScene(true));
    Frames(1);
    auto& left = Get<SimpleOpenClose>("Left");
    auto& right = Get<SimpleOpenClose>("Right");
    // Stops the test here if the link was not picked up at the start, since the checks on the
    // partner would then mean nothing.
    ASSERT_TRUE(left.hasAdditional);
    RunFor(0.6f);
    left.ObjectClicked();
    EXPECT_TRUE(left.objectOpen);
    // Left keeps its own record of the partner's state next to the partner's objectOpen, and the
    // two have to agree.
    EXPECT_TRUE(left.objectOpenAdditional);
    EXPECT_TRUE(right.objectOpen);
    // Read without a frame in between: the click puts the partner's animator into its new state at
    // once.
    EXPECT_EQ(Get<Animator>("Right").GetCurrentAnimatorStateInfo(0).name, "Open");
    RunFor(0.6f);
    left.ObjectClicked();
    EXPECT_FALSE(left.objectOpen);
    EXPECT_FALSE(right.objectOpen);
    EXPECT_EQ(Get<Animator>("Right").GetCurrentAnimatorStateInfo(0).name, "Close");
}

TEST_F(SimpleDoorsTest, ADoorReactsToClicksOnDoorsOnlyWithinReachOfThePlayer) {
    LoadScene(R"({
    "assets": { "o": { "asset": "AnimationClip", "name": "DoorOpen", "length": 0.5 },
                "c": { "asset": "AnimationClip", "name": "DoorClose", "length": 0.5 } },
    "objects": [
      { "name": "Cam", "tag": "MainCamera", "position": [0, 0, -5], "components": [ { "component": "Camera" } ] },
      { "name": "Leaf", "tag": "Door", "components": [ { "component": "BoxCollider" },
          { "component": "Animation", "playAutomatically": false, "clips": [ { "asset": "o" }, { "asset": "c" } ] },
          { "component": "Door" } ] },
      { "name": "Hero", "tag": "Player", "position": [0, 0, -1.5] }
    ] })");
    Frames(1);
    // The camera at z -5 looks along z at the leaf in the origin. The pointer stays here for the
    // whole test, so the clicks differ in time and in the hero's place, not in aim.
    world.input().SetPointer(Vector2(960, 540));
    // The button is held for one frame and up for the next, so that a following click is a new
    // press.
    auto click = [&] {
        world.input().PressButton("Fire1");
        Frames(1);
        world.input().ReleaseButton("Fire1");
        Frames(1);
    };
    click();
    EXPECT_TRUE(Get<Door>("Leaf").opened);
    RunFor(0.6f);
    click();
    EXPECT_FALSE(Get<Door>("Leaf").opened);
    // The hero goes from 1.5 to 2.5 units from the leaf while camera and pointer stay put, so
    // reach is measured from the player.
    Object("Hero").transform().SetPosition(Vector3(0, 0, -2.5f));
    click();
    EXPECT_FALSE(Get<Door>("Leaf").opened);
    EXPECT_EQ(Animations(),
              (std::vector<std::string>{"Leaf plays DoorOpen", "Leaf plays DoorClose"}));
}

}  // namespace
}  // namespace sg::test

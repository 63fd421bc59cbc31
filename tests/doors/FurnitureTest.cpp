// The rocking chair, the modular house pieces' texture rotators, and the pointer drag.
#include <cmath>

#include "doors/BW_MCS.h"
#include "doors/Bw_DragObject.h"
#include "doors/Doorx.h"
#include "doors/RegisterDoors.h"
#include "doors/RockingChair.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/rendering/Renderer.h"
#include "support/WorldTest.h"

namespace sg::test {
namespace {

// Uses WorldTest directly, without the kit root, so these scenes hold just the objects a test
// declares.
class FurnitureTest : public WorldTest {
protected:
    FurnitureTest() : WorldTest({RegisterDoors}) {}
    RockingChair& Chair() { return Get<RockingChair>("Chair"); }
    Vector3 Pose() { return Object("Chair").transform().eulerAngles(); }
    void BuildChair() {
        // The start yaw (30) and the rest yaw (10) differ, so a pose shows which of the two the
        // chair last took. A rock angle of 20 bounds the roll to 20 degrees either way.
        LoadScene(R"({ "objects": [ { "name": "Chair", "components": [
            { "component": "RockingChair", "rockAngle": 20, "rockSpeed": 2, "startYAngle": 30, "stopYAngle": 10 } ] } ] })");
        Frames(1);
    }
};

// Roll in (-180, 180].
float Roll(const Vector3& e) { return e.z > 180 ? e.z - 360 : e.z; }

// The roll is 20 * sin(time), where time grows by rockSpeed, here 2, for each second of rocking.
TEST_F(FurnitureTest, TheChairRocksOnASineAtItsStartYawAndStopsAtOnceAtItsRestYaw) {
    BuildChair();
    Chair().StartRocking();
    RunFor(0.5f);
    EXPECT_TRUE(Chair().isRocking);
    EXPECT_NEAR(Pose().y, 30, 0.01f);
    // Worked out from the chair's own time, so this checks the pose formula apart from the clock;
    // the next check covers the clock.
    EXPECT_NEAR(Roll(Pose()), 20 * std::sin(Chair().time), 0.01f);
    // Starting already takes one step, hence the extra kDt: half a second gives about 2 * 0.5 = 1,
    // plus 2 * kDt.
    EXPECT_NEAR(Chair().time, 2 * (0.5f + kDt), 0.05f);
    Chair().StartRocking();  // already rocking: nothing
    // Taken after the repeated start and before the stop, so the later checks compare against the
    // exact point where the sine was left.
    float phase = Chair().time;
    Chair().StopRocking();
    EXPECT_FALSE(Chair().isRocking);
    EXPECT_NEAR(Pose().y, 10, 0.01f);
    EXPECT_NEAR(Roll(Pose()), 0, 0.01f);
    RunFor(0.2f);
    // Time stands still while the chair rests, which is what lets a restart pick up the same
    // phase.
    EXPECT_EQ(Chair().time, phase);
    // A restart goes on with the sine where it stopped.
    Chair().StartRocking();
    // No frame runs between the start and this check, so the step comes from StartRocking itself.
    // A restart from zero would fail here, since phase is about 1 by now.
    EXPECT_GT(Chair().time, phase);
    // Allows for a small first step but not for the 0.2 s of rest, which would have added 0.4.
    EXPECT_LT(Chair().time, phase + 0.1f);
}

TEST_F(FurnitureTest, EasingBringsTheRollToZeroOverItsDurationAndIgnoresStartsMeanwhile) {
    BuildChair();
    Chair().StartRocking();
    RunFor(0.4f);
    float startRoll = Roll(Pose());
    // Guards the half-way check below: with a roll near zero, half of it would be too close to the
    // start to prove anything. After 0.4 s the roll is about 20 * sin(0.8), or 14 degrees.
    ASSERT_GT(std::fabs(startRoll), 5.0f);
    Chair().StopRockingSmoothly(1.0f);
    RunFor(0.5f);
    EXPECT_TRUE(Chair().isRocking);
    // Half of the one second has passed, so a linear ease leaves half the roll. The chair still
    // counts as rocking and keeps its start yaw until the ease ends.
    EXPECT_NEAR(Roll(Pose()), startRoll * 0.5f, 0.5f);
    EXPECT_NEAR(Pose().y, 30, 0.01f);
    Chair().StartRocking();  // easing: ignored
    // Brings the ease to 1.1 s, just past its end. Had the start above been obeyed, the chair
    // would still be rocking now.
    RunFor(0.6f);
    EXPECT_FALSE(Chair().isRocking);
    EXPECT_NEAR(Pose().y, 10, 0.01f);
    EXPECT_NEAR(Roll(Pose()), 0, 0.01f);
}

// With a duration of zero there is no ease to watch; the chair must reach the same rest pose as
// StopRocking within one frame.
TEST_F(FurnitureTest, EasingOverNoTimeRestsTheChairByTheNextFrame) {
    BuildChair();
    Chair().StartRocking();
    RunFor(0.3f);
    Chair().StopRockingSmoothly(0);
    Frames(1);
    EXPECT_FALSE(Chair().isRocking);
    EXPECT_NEAR(Pose().y, 10, 0.01f);
    EXPECT_NEAR(Roll(Pose()), 0, 0.01f);
}

TEST_F(FurnitureTest, StoppingEndsAnEasingSoALaterStartKeepsRocking) {
    BuildChair();
    Chair().StartRocking();
    RunFor(0.3f);
    Chair().StopRockingSmoothly(1.0f);
    RunFor(0.2f);
    Chair().StopRocking();
    Chair().StartRocking();
    // The old ease had 0.8 s left when it was stopped. If it were still running it would end
    // inside this wait, clear isRocking and turn the chair to yaw 10.
    RunFor(1.5f);  // past the end of the old easing
    EXPECT_TRUE(Chair().isRocking);
    EXPECT_FALSE(Chair().easing());
    EXPECT_NEAR(Pose().y, 30, 0.01f);
}

TEST_F(FurnitureTest, StoppingAChairAtRestDoesNothing) {
    BuildChair();
    // Yaw 45 is neither the start yaw nor the rest yaw, so either stop call would show if it wrote
    // a pose.
    Object("Chair").transform().SetEulerAngles(Vector3(0, 45, 0));
    Chair().StopRocking();
    Chair().StopRockingSmoothly(1);
    Frames(2);
    EXPECT_NEAR(Pose().y, 45, 0.01f);
    EXPECT_FALSE(Chair().isRocking);
}

TEST_F(FurnitureTest, TextureRotationStepsAQuarterAndWrapsToZero) {
    // The object is inactive, so the test alone changes the angle. An active module removes itself
    // by the next frame, as the module test below shows.
    LoadScene(
        R"({ "objects": [ { "name": "M", "active": false, "components": [ { "component": "BW_MCS" } ] } ] })");
    auto& module = Get<BW_MCS>("M");
    // Each step adds 90, and a result of 360 or more becomes 0 instead of keeping the remainder:
    // 300 gives 390 and then 0, not 30. An angle between quarters is not snapped, so 45 gives 135.
    const std::pair<float, float> cases[] = {{0, 90},  {90, 180}, {180, 270},
                                             {270, 0}, {300, 0},  {45, 135}};
    for (const auto& [from, to] : cases) {
        module.UVsAngle = from;
        module.CalculateTextureRotation();
        EXPECT_EQ(module.UVsAngle, to) << from;
    }
}

std::string ModuleScene(const std::string& type, bool brokenOff) {
    // Face has the rotating material in its first slot, Trim in its second, and Broken can be
    // switched off. Together they cover which renderers get the angle and which pieces are
    // removed. `type` goes in as the component name, so both module classes share one layout.
    return R"({
    "assets": { "rot": { "asset": "Material", "shaderName": "Brackwell/Brackwell_RotateUVs" },
                "plain": { "asset": "Material" } },
    "objects": [ { "name": "Module", "components": [ { "component": ")" +
           type + R"(", "UVsAngle": 180 } ],
      "children": [
        { "name": "Face", "components": [ { "component": "MeshRenderer", "materials": [ { "asset": "rot" } ] } ] },
        { "name": "Trim", "components": [ { "component": "MeshRenderer", "materials": [ { "asset": "plain" }, { "asset": "rot" } ] } ] },
        { "name": "Variants", "children": [
            { "name": "Broken", "active": )" +
           (brokenOff ? "false" : "true") + R"(, "components": [
                { "component": "MeshRenderer", "materials": [ { "asset": "rot" } ] } ],
              "children": [ { "name": "Shard" } ] } ] } ] } ] })";
}

TEST_F(FurnitureTest, ModulesTurnRotatingTexturesStripSwitchedOffPiecesAndRemoveThemselves) {
    SetScenes({{"BW_MCSOff", ModuleScene("BW_MCS", true)},
               {"BW_MCSOn", ModuleScene("BW_MCS", false)},
               {"BW_MCS_InteriorOff", ModuleScene("BW_MCS_Interior", true)},
               {"BW_MCS_InteriorOn", ModuleScene("BW_MCS_Interior", false)}});
    for (const char* type : {"BW_MCS", "BW_MCS_Interior"}) {
        SCOPED_TRACE(type);
        std::string off = std::string(type) + "Off", on = std::string(type) + "On";
        Open(off);
        // A Ref reads as empty once its component is destroyed, so the same variable shows the
        // rotator present before the frame and gone after it.
        Ref<Component> rotator = Object("Module").GetComponentByTypeName(type);
        ASSERT_TRUE(rotator);
        Frames(1);
        EXPECT_FALSE(rotator);
        EXPECT_EQ(Get<MeshRenderer>("Module/Face").propertyBlock().GetFloat("_Angle"), 180.0f);
        // Trim does have the rotating material, but behind a plain one in the first slot, and it
        // gets no angle.
        EXPECT_FALSE(Get<MeshRenderer>("Module/Trim").propertyBlock().HasFloat("_Angle"));
        // Object throws when nothing is found at the path, so the throw proves that the piece is
        // gone. The next line checks that its parent was kept.
        EXPECT_THROW(Object("Module/Variants/Broken"), std::runtime_error);
        EXPECT_NO_THROW(Object("Module/Variants"));

        // All pieces active: only the rotator goes.
        Open(on);
        Frames(1);
        EXPECT_EQ(Object("Module").GetComponentByTypeName(type), nullptr);
        // Reaches down to the child of Broken, so the whole branch must have survived.
        EXPECT_NO_THROW(Object("Module/Variants/Broken/Shard"));
    }
}

TEST_F(FurnitureTest, UniqueMaterialsListEachRendererSlotUnderItsMaterial) {
    LoadScene(ModuleScene("BW_MCS", false));
    // Before the first frame the module is still there.
    auto& module = Get<BW_MCS>("Module");
    // Called by hand before a frame has run, because the module removes itself in the first one.
    module.CollectUniqueMtls();
    // Four slots share two materials: three use "rot" and one uses "plain". Entries follow the
    // order in which materials are first met, so Face puts "rot" ahead of "plain".
    ASSERT_EQ(module.uniqueMtls.size(), 2u);
    EXPECT_EQ(module.uniqueMtls[0].material->id, "rot");
    EXPECT_EQ(module.uniqueMtls[0].renderers.size(), 3u);  // Face, Trim's second slot, Broken
    EXPECT_EQ(module.uniqueMtls[1].material->id, "plain");
    EXPECT_EQ(module.uniqueMtls[1].renderers.size(), 1u);
}

TEST_F(FurnitureTest, DoorxSwingsOpenWhileThePlayerStandsInItsVolumeAndBackAfter) {
    LoadScene(R"({ "objects": [
      { "name": "Gate", "components": [ { "component": "BoxCollider", "isTrigger": true }, { "component": "Doorx" } ] },
      { "name": "Hero", "tag": "Player", "position": [9, 0, 0], "components": [ { "component": "BoxCollider" } ] } ] })");
    Frames(1);
    auto& gate = Get<Doorx>("Gate");
    Collider& hero = *Object("Hero").GetComponent<Collider>();
    // The handler is called directly. The hero stands 9 units away, so the swing depends on the
    // collider handed over and not on an overlap found by physics.
    gate.OnTriggerEnter(hero);
    RunFor(3);
    EXPECT_NEAR(Object("Gate").transform().eulerAngles().y, 90, 0.5f);
    gate.OnTriggerExit(hero);
    RunFor(4);
    float yaw = Object("Gate").transform().eulerAngles().y;
    // A gate nearly shut may read as 359.8 as well as 0.2, so the distance to zero is taken from
    // both sides.
    EXPECT_LT(std::min(yaw, 360 - yaw), 0.5f);
}

// The camera sits at z -5 and the crate at the origin, which is where the expected distanceZ of 5
// comes from.
TEST_F(FurnitureTest, AltAndTheRightButtonDragTheBodyUnderThePointerUntilReleased) {
    LoadScene(R"({ "objects": [
      { "name": "Cam", "tag": "MainCamera", "position": [0, 0, -5], "components": [ { "component": "Camera" } ] },
      { "name": "Crate", "components": [ { "component": "BoxCollider" }, { "component": "Rigidbody", "useGravity": true },
          { "component": "Bw_DragObject" } ] } ] })");
    Frames(1);
    auto& drag = Get<Bw_DragObject>("Crate");
    auto& body = Get<Rigidbody>("Crate");
    world.input().SetPointer(Vector2(960, 540));
    world.input().PressPointer(1);  // no Alt: nothing
    Frames(1);
    EXPECT_FALSE(drag.isTaken);
    // The button is let go before Alt goes down, so the drag below starts from a fresh press with
    // Alt already held.
    world.input().ReleasePointer(1);
    world.input().PressKey(KeyCode::LeftAlt);
    Frames(1);
    world.input().PressPointer(1);
    Frames(1);
    ASSERT_TRUE(drag.isTaken);
    // Gravity is off while the body is held, and the crate starts with it on, so the check after
    // the release shows it being restored.
    EXPECT_FALSE(body.useGravity);
    EXPECT_NEAR(drag.distanceZ, 5, 0.01f);
    // Alt stays down here: letting go of the button is enough to end the drag.
    world.input().ReleasePointer(1);
    Frames(1);
    EXPECT_FALSE(drag.isTaken);
    EXPECT_TRUE(body.useGravity);
    EXPECT_EQ(body.constraints, 0);
}

}  // namespace
}  // namespace sg::test

// The orbit camera: orbit while "Fire2" is held, pitch and zoom limits, the wall pull-in.
#include "CombatWorld.h"
#include "combat/OrbitCamera.h"
#include "events/EventActivator.h"

namespace sg::test {
namespace {

// Sets up a target at height 1 and a camera with a yaw of 30 degrees, feeds mouse axes and buttons
// in, and reads back the angles, the distance and the place of the camera. Build clears the input
// first, because the wall test calls it in a loop, and it adds the comma in front of extra objects
// itself, so `walls` must not start with one.
class OrbitCameraTest : public CombatTest {
protected:
    void Build(const std::string& walls = "") {
        world.input().Clear();
        Arena(R"({ "name": "Target", "position": [0, 1, 0] },
                 { "name": "Cam", "rotation": [0, 30, 0], "components": [
                    { "component": "OrbitCamera", "target": { "ref": "Target" } } ] })" +
              (walls.empty() ? "" : ", " + walls));
    }
    OrbitCamera& Orbit() { return Get<OrbitCamera>("Cam"); }
    Vector3 CameraPosition() { return Object("Cam").transform().position(); }
};

TEST_F(OrbitCameraTest, ClampAngleWrapsOnceThenClamps) {
    struct Case {
        float angle, min, max, expected;
    };
    // At most one turn is added or taken off before the clamp: 400 becomes 40, but -725 becomes
    // -365 and stays there. Those two cases have limits wide enough that the clamp cannot hide the
    // wrap.
    for (Case c : {Case{-370, -20, 80, -10}, Case{370, -20, 80, 10}, Case{400, -500, 500, 40},
                   Case{-725, -1000, 1000, -365}, Case{90, -20, 80, 80}, Case{-30, -20, 80, -20}})
        EXPECT_FLOAT_EQ(OrbitCamera::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
}

TEST_F(OrbitCameraTest, StartsAtTheCamerasYawAndThirtyDegreesOfPitchBehindTheTarget) {
    Build();
    Frames(1);
    EXPECT_NEAR(Orbit().x, 30, 1e-3f);
    EXPECT_EQ(Orbit().y, 30);
    // At distance 5 this puts the camera near (-2.17, 3.5, -3.75): 2.5 above the target and 4.33
    // behind it along the yaw.
    Quaternion q = Quaternion::Euler(30, 30, 0);
    EXPECT_NEAR(Vector3::Distance(CameraPosition(), Vector3(0, 1, 0) + q * Vector3(0, 0, -5)), 0,
                1e-4f);
    EXPECT_NEAR(Quaternion::Angle(Object("Cam").transform().rotation(), q), 0, 0.01f);
}

TEST_F(OrbitCameraTest, HoldingFire2OrbitsByTheMouseAndThePitchStaysWithinItsLimits) {
    Build();
    Frames(1);
    world.input().PressButton("Fire2");
    world.input().SetAxis("Mouse X", 1);
    world.input().SetAxis("Mouse Y", 1);
    Frames(1);
    // Yaw grows with the distance and pitch does not: one frame brings them to 42 and 27.6.
    EXPECT_NEAR(Orbit().x, 30 + 1 * 120 * 5 * 0.02f, 1e-3f);
    EXPECT_NEAR(Orbit().y, 30 - 120 * 0.02f, 1e-3f);
    world.input().SetAxis("Mouse Y", -10);
    // The pitch now rises 24 degrees a frame, so it meets 80 in the third one; the way back down
    // to -20 takes five.
    Frames(10);
    EXPECT_EQ(Orbit().y, 80);
    world.input().SetAxis("Mouse Y", 10);
    Frames(10);
    EXPECT_EQ(Orbit().y, -20);
    // Without the button the mouse does nothing.
    world.input().ReleaseButton("Fire2");
    float x = Orbit().x;
    Frames(3);
    EXPECT_EQ(Orbit().x, x);
}

TEST_F(OrbitCameraTest, TheScrollWheelZoomsWithinTheDistanceLimitsEvenDuringAnEvent) {
    Build();
    Frames(1);
    EventActivator::globalFreeze = true;
    world.input().PressButton("Fire2");
    world.input().SetAxis("Mouse X", 1);
    world.input().SetAxis("Mouse ScrollWheel", 0.2f);
    Frames(1);
    // A scroll of 0.2 takes one unit off per frame, so 0.5 is reached four frames later; a scroll
    // of -1 adds five and gets to 15 in three.
    EXPECT_NEAR(Orbit().distance, 4, 1e-4f);
    EXPECT_NEAR(Orbit().x, 30, 1e-3f);  // no orbit while an event freezes everyone
    Frames(5);
    EXPECT_EQ(Orbit().distance, 0.5f);
    world.input().SetAxis("Mouse ScrollWheel", -1);
    Frames(5);
    EXPECT_EQ(Orbit().distance, 15);
    EXPECT_NEAR(Vector3::Distance(CameraPosition(), Vector3(0, 1, 0)), 15, 1e-3f);
}

TEST_F(OrbitCameraTest, AFrozenCameraOrOneWithoutATargetStaysWhereItIs) {
    Build();
    Frames(1);
    Orbit().FreezeCamera();
    Vector3 at = CameraPosition();
    world.input().SetAxis("Mouse ScrollWheel", 1);
    Frames(3);
    EXPECT_EQ(CameraPosition(), at);
    EXPECT_EQ(Orbit().distance, 5);
    Orbit().UnFreezeCamera();
    Orbit().SetNewTarget(nullptr);
    // The wheel axis is still at 1 here, so the camera has input to react to and must hold its
    // place all the same.
    Frames(3);
    EXPECT_EQ(CameraPosition(), at);
}

TEST_F(OrbitCameraTest, AWallBetweenTargetAndCameraPullsTheCameraInFrontOfIt) {
    // Camera straight behind the target (yaw 0, pitch 0) at 5 units; wall faces at the given z.
    struct Case {
        float wallFace;
        const char* tag;
        // The camera stops 0.28 in front of the face, so a face at -1.9 gives 1.62. At -0.1 that
        // would be negative and becomes 0; a face at -7 lies behind the camera and changes
        // nothing.
        float expectedDistance;
    };
    for (Case c : {Case{-1.9f, "Wall", 1.9f - 0.28f}, Case{-4.5f, "Wall", 4.5f - 0.28f},
                   Case{-1.9f, "Untagged", 5}, Case{-0.1f, "Wall", 0}, Case{-7, "Wall", 5}}) {
        // The box is 0.2 deep, so its centre sits 0.1 behind the wanted face: -2.0 for a face at
        // -1.9.
        Build(R"({ "name": "Barrier", "tag": ")" + std::string(c.tag) +
              R"(", "position": [0, 1, )" + std::to_string(c.wallFace - 0.1f) +
              R"(], "components": [ { "component": "BoxCollider", "size": [6, 6, 0.2] } ] })");
        // The yaw has to be zeroed before the first frame, which reads it from the transform, and
        // the pitch after it, because that frame sets the pitch to 30.
        Object("Cam").transform().SetEulerAngles(Vector3::zero);
        Frames(1);
        Orbit().y = 0;
        Frames(1);
        Vector3 p = CameraPosition();
        EXPECT_NEAR(Vector3::Distance(p, Vector3(0, 1, 0)), c.expectedDistance, 1e-3f)
            << c.wallFace << c.tag;
        EXPECT_LE(p.z, 1e-4f) << "never past the target";
        // The pull-in moves the camera but leaves the chosen zoom distance alone.
        EXPECT_EQ(Orbit().distance, 5);
    }
}

}  // namespace
}  // namespace sg::test

// Object motion: placing at a marker (and showing for a while), facing the player on the physics
// step, spinning per frame and following the camera's heading.
#include "motion/LookAtPlayer.h"
#include "motion/MoveObjectActive.h"
#include "motion/RegisterMotion.h"
#include "motion/Rotate.h"
#include "motion/RotateWithCamera.h"
#include "support/WorldTest.h"

namespace sg::test {
namespace {

class MotionTest : public WorldTest {
protected:
    // Registers the motion components, so that scene texts can name them.
    MotionTest() : WorldTest({RegisterMotion}) {}
    Transform& T(const std::string& path) { return Object(path).transform(); }
    // Scene files are read once per run, so a table of scene texts becomes one build of scenes
    // "Case0", "Case1", ... that the cases open in turn.
    void Cases(const std::vector<std::string>& texts) {
        // Each text's index becomes its scene's name, so OpenCase(i) opens texts[i]. The table
        // must be set before a case is opened.
        std::vector<std::pair<std::string, std::string>> scenes;
        for (size_t i = 0; i < texts.size(); ++i)
            scenes.emplace_back("Case" + std::to_string(i), texts[i]);
        SetScenes(scenes);
    }
    void OpenCase(size_t i) { Open("Case" + std::to_string(i)); }
};

// Compares axis by axis with a tolerance, because positions and above all Euler angles read back
// from a quaternion carry rounding errors.
void ExpectNear(const Vector3& got, const Vector3& want, float tolerance = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

// ---- placing at a marker ----

std::string MoverScene(const std::string& mover, bool carrierActive = true) {
    // The prop starts hidden at (1, 1, 1), and the marker differs from it in both position and
    // rotation, so a placement, a turn and a change of active state can each be seen. The mover
    // sits on a separate carrier, which can be switched on later.
    return R"({ "objects": [
        { "name": "Prop", "active": false, "position": [1, 1, 1] },
        { "name": "Marker", "position": [5, 0, -2], "rotation": [0, 90, 0] },
        { "name": "Carrier", "active": )" +
           std::string(carrierActive ? "true" : "false") + R"(, "components": [ )" + mover +
           R"( ] } ] })";
}

TEST_F(MotionTest, MoveObjectActiveShowsThePropAtTheMarkerAndHidesItAfterTheDelay) {
    LoadScene(MoverScene(
        R"({ "component": "MoveObjectActive", "delay": 0.5, "objectToMove": { "ref": "Prop" }, "designatedPosition": { "ref": "Marker" } })"));
    Frames(1);
    EXPECT_TRUE(Object("Prop").activeSelf());
    ExpectNear(T("Prop").position(), Vector3(5, 0, -2));
    ExpectNear(T("Prop").eulerAngles(), Vector3(0, 90, 0));
    // The delay is 0.5 s. After 0.4 s the prop must still be there, and 0.2 s more takes it past
    // the limit.
    RunFor(0.4f);
    EXPECT_TRUE(Object("Prop").activeSelf());
    RunFor(0.2f);
    EXPECT_FALSE(Object("Prop").activeSelf());
    EXPECT_EQ(world.transcript().Texts("motion"),
              (std::vector<std::string>{"Prop placed at Marker", "Prop hidden"}));
    // Once only: showing the carrier again repeats nothing.
    Object("Carrier").SetActive(false);
    // The hidden prop would come back here if the move started again each time its carrier is
    // enabled.
    Object("Carrier").SetActive(true);
    Frames(2);
    EXPECT_FALSE(Object("Prop").activeSelf());
}

TEST_F(MotionTest, MoveObjectActiveWithNoDelayHidesThePropOnTheNextFrame) {
    LoadScene(MoverScene(
        R"({ "component": "MoveObjectActive", "delay": 0, "objectToMove": { "ref": "Prop" }, "designatedPosition": { "ref": "Marker" } })",
        false));
    // The carrier is still inactive in this frame, so the mover has not started yet.
    Frames(1);
    Object("Carrier").SetActive(true);  // as a story step would
    Frames(1);
    EXPECT_TRUE(Object("Prop").activeSelf()) << "shown in the frame it starts";
    ExpectNear(T("Prop").position(), Vector3(5, 0, -2));
    // Even a delay of 0 leaves the prop visible for one whole frame; the hiding comes with the
    // next.
    Frames(1);
    EXPECT_FALSE(Object("Prop").activeSelf());
}

TEST_F(MotionTest, MoveObjectToPositionPlacesWithoutTouchingTheActiveState) {
    LoadScene(MoverScene(
        R"({ "component": "MoveObjectToPosition", "objectToMove": { "ref": "Prop" }, "designatedPosition": { "ref": "Marker" } })"));
    // Runs past the first frame, so that a late change of the active state would be seen as well.
    Frames(3);
    EXPECT_FALSE(Object("Prop").activeSelf());
    ExpectNear(T("Prop").position(), Vector3(5, 0, -2));
    ExpectNear(T("Prop").eulerAngles(), Vector3(0, 90, 0));
}

TEST_F(MotionTest, EitherMoverWithoutAMarkerOrPropWarnsOnceAndChangesNothing) {
    // Both movers appear twice, once without the marker and once without the prop.
    const char* movers[] = {
        R"({ "component": "MoveObjectActive", "objectToMove": { "ref": "Prop" } })",
        R"({ "component": "MoveObjectActive", "designatedPosition": { "ref": "Marker" } })",
        R"({ "component": "MoveObjectToPosition", "objectToMove": { "ref": "Prop" } })",
        R"({ "component": "MoveObjectToPosition", "designatedPosition": { "ref": "Marker" } })",
    };
    std::vector<std::string> texts;
    for (const char* mover : movers) texts.push_back(MoverScene(mover));
    Cases(texts);
    for (size_t i = 0; i < texts.size(); ++i) {
        const char* mover = movers[i];
        log.Clear();
        OpenCase(i);
        // Two seconds are enough for a warning repeated per frame to pile up, which the comparison
        // with a list of exactly one would catch.
        RunFor(2);
        EXPECT_EQ(Warnings(),
                  std::vector<std::string>{"ObjectToMove or DesignatedPosition is not assigned."})
            << mover;
        // The prop was inactive from the start, so this shows that MoveObjectActive checks its
        // references before it shows anything.
        EXPECT_FALSE(Object("Prop").activeSelf()) << mover;
        ExpectNear(T("Prop").position(), Vector3(1, 1, 1));
    }
}

// ---- facing the player ----

std::string FacingScene(const std::string& fields, bool withPlayer = true) {
    // The player stands 5 higher than the face. With the height left out the direction is +X, a
    // yaw of 90.
    std::string player =
        withPlayer ? R"({ "name": "Hero", "tag": "Player", "position": [10, 5, 0] },)" : "";
    // The face starts with a pitch of 30, so a test can see whether the pitch is kept or
    // flattened. It sits under a parent, which the detaching test needs.
    return R"({ "objects": [ )" + player + R"(
        { "name": "Stand", "position": [0, 0, 0], "children": [
            { "name": "Face", "position": [0, 0, 0], "rotation": [30, 0, 0],
              "components": [ { "component": "LookAtPlayer" )" +
           fields + R"( } ] } ] } ] })";
}

TEST_F(MotionTest, LookAtPlayerTurnsAtOnceAboutTheVerticalAxis) {
    struct Case {
        const char* fields;
        Vector3 euler;
    } cases[] = {
        // The look direction is flat, so its pitch is 0 either way; roll is always 0.
        {R"(, "useSmothRotation": false)", Vector3(0, 90, 0)},
        {R"(, "useSmothRotation": false, "justY": true)", Vector3(0, 90, 0)},
    };
    Cases({FacingScene(cases[0].fields), FacingScene(cases[1].fields)});
    for (size_t i = 0; i < 2; ++i) {
        const Case& c = cases[i];
        OpenCase(i);
        Frames(2);
        // The field holds the object tagged Player, found without being set in the scene.
        EXPECT_EQ(Get<LookAtPlayer>("Stand/Face").cameraMain.Get(), &Object("Hero"));
        ExpectNear(T("Stand/Face").eulerAngles(), c.euler);
    }
}

TEST_F(MotionTest, LookAtPlayerTurnsGraduallyAndJustYFlattensThePitch) {
    // Smooth: each physics step goes 4 × 0.02 of the way, then keeps its pitch (or 0) and yaw.
    Cases({FacingScene(R"(, "justY": false)"), FacingScene(R"(, "justY": true)")});
    for (bool justY : {false, true}) {
        OpenCase(justY ? 1 : 0);
        Transform& face = T("Stand/Face");
        // Read before the first step, because the expected value is worked out from the rotation
        // the step starts with.
        Quaternion start = face.rotation();
        world.Step(0.02f);  // one physics step
        // 0.08 is 4 × 0.02, the share of the way covered in one step. The target is level: the
        // player's height of 5 is left out.
        Quaternion expected =
            Quaternion::Slerp(start, Quaternion::LookRotation(Vector3(10, 0, 0)), 0.08f);
        Vector3 e = expected.eulerAngles();
        SCOPED_TRACE(justY ? "justY" : "pitch kept");
        // The blend may carry some roll, but the component sets it to 0, so the expected roll is 0
        // and not e.z.
        ExpectNear(face.eulerAngles(), Vector3(justY ? 0 : e.x, e.y, 0), 0.01f);
        EXPECT_GT(face.eulerAngles().y, 1.0f);
        EXPECT_LT(face.eulerAngles().y, 89.0f) << "not there yet";
        // Three seconds hold 150 steps of 0.02 s. Each leaves about 0.92 of the remaining angle,
        // so next to nothing is left of the 90 degrees.
        RunFor(3);
        EXPECT_NEAR(face.eulerAngles().y, 90, 0.5f) << "arrives in the end";
    }
}

TEST_F(MotionTest, LookAtPlayerWithThePlayerStraightAboveUsesTheZeroDirectionLook) {
    // With the player straight above, nothing remains of the direction once the height is taken
    // out.
    LoadScene(R"({ "objects": [
        { "name": "Hero", "tag": "Player", "position": [0, 9, 0] },
        { "name": "Face", "rotation": [0, 45, 0], "components": [ { "component": "LookAtPlayer", "useSmothRotation": false } ] } ] })");
    Frames(2);
    // The expected angles come from LookRotation itself, so the test ties the component to that
    // function's answer for a zero vector without fixing what the answer is.
    Vector3 zero = Quaternion::LookRotation(Vector3::zero).eulerAngles();
    ExpectNear(T("Face").eulerAngles(), Vector3(zero.x, zero.y, 0));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(MotionTest, LookAtPlayerDetachesAndRidesAboveItsFormerParentEvenWithoutAPlayer) {
    LoadScene(FacingScene(R"(, "detachOnStart": true, "alignUp": true, "height": 2.5)", false));
    Frames(1);
    // The path is "Face" and no longer "Stand/Face", so finding it already shows that it was
    // detached.
    auto& look = Get<LookAtPlayer>("Face");  // now at the root
    // The former parent is remembered after the detaching, since the face still has to follow it.
    EXPECT_EQ(look.parent.Get(), &T("Stand"));
    EXPECT_FALSE(look.cameraMain);
    Quaternion before = T("Face").rotation();
    T("Stand").SetPosition(Vector3(3, 1, 4));
    Frames(3);
    // The stand's new place with the height added to y: 1 + 2.5 = 3.5.
    ExpectNear(T("Face").position(), Vector3(3, 3.5f, 4));
    EXPECT_EQ(T("Face").rotation(), before) << "no player: no turn";
    // A missing player is not reported at all, not even as a warning.
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(MotionTest, LookAtPlayerTurnsOnlyOnPhysicsSteps) {
    LoadScene(FacingScene(R"(, "useSmothRotation": false)"));
    // 0.005 s is less than one physics step of 0.02 s, so the component starts but the pitch of 30
    // stays.
    world.Step(0.005f);  // starts; no physics step yet
    ExpectNear(T("Stand/Face").eulerAngles(), Vector3(30, 0, 0));
    // The time adds up: 0.005 + 0.016 = 0.021 s passes 0.02, so one physics step runs and the face
    // turns at once.
    world.Step(0.016f);
    ExpectNear(T("Stand/Face").eulerAngles(), Vector3(0, 90, 0));
}

// ---- spinning ----

TEST_F(MotionTest, RotateTurnsByItsAmountEveryFrameWhateverTheFrameTime) {
    LoadScene(
        R"({ "objects": [ { "name": "Sign", "components": [ { "component": "Rotate", "y": 3 } ] } ] })");
    // Ten frames of 3 degrees make 30.
    Frames(10, 1.0f / 60);
    EXPECT_NEAR(T("Sign").eulerAngles().y, 30, 1e-3f);
    // These frames are six times as long, yet ten of them add the same 30 degrees and bring the
    // yaw to 60.
    Frames(10, 1.0f / 10);
    EXPECT_NEAR(T("Sign").eulerAngles().y, 60, 1e-3f) << "per frame, not per second";
}

TEST_F(MotionTest, RotateTurnsAboutTheObjectsOwnAxes) {
    LoadScene(
        R"({ "objects": [ { "name": "Sign", "rotation": [0, 90, 0], "components": [ { "component": "Rotate", "x": 10 } ] } ] })");
    Frames(1);
    // The turn is multiplied on the right, which makes it a turn about the object's own X axis. In
    // the other order it would go about the world's X axis, a different result for an object
    // already yawed by 90.
    Quaternion expected = Quaternion::Euler(0, 90, 0) * Quaternion::Euler(10, 0, 0);
    // The angle between the two rotations is compared because one rotation can be written as
    // several sets of Euler angles.
    EXPECT_LT(Quaternion::Angle(T("Sign").rotation(), expected), 0.01f);
}

// ---- following the camera's heading ----

TEST_F(MotionTest, RotateWithCameraFollowsTheHeadingUnlessTheCameraLooksStraightDown) {
    // What decides is the length of the camera's forward vector once laid flat. A pitch of -60
    // still leaves 0.5, enough to turn, while 85 leaves too little and 90 practically nothing.
    struct Case {
        Vector3 camera;  // Euler angles
        bool turns;
    } cases[] = {
        {Vector3(20, 90, 0), true},  {Vector3(-60, 180, 0), true},
        {Vector3(85, 90, 0), false},  // horizontal part cos 85° ≈ 0.087
        {Vector3(90, 90, 0), false}, {Vector3(-90, 0, 0), false},
    };
    for (const Case& c : cases) {
        LoadScene(R"({ "objects": [
            { "name": "Cam" },
            { "name": "Backpack", "components": [ { "component": "RotateWithCamera", "rotationSpeed": 6,
                                                     "cameraTransform": { "ref": "Cam" } } ] } ] })");
        // The camera is turned before the first frame, so the component never sees its unturned
        // heading.
        T("Cam").SetEulerAngles(c.camera);
        Frames(1);
        // The first frame may already have turned the object, so the start of the measured step is
        // read only now.
        Quaternion from = T("Backpack").rotation();
        Frames(1);
        Vector3 f = T("Cam").forward();
        // Dropping f.y keeps the heading and removes the camera's pitch. The frame covers a share
        // of kDt × rotationSpeed of the remaining way.
        Quaternion want =
            c.turns
                ? Quaternion::Slerp(from, Quaternion::LookRotation(Vector3(f.x, 0, f.z)), kDt * 6)
                : from;
        EXPECT_LT(Quaternion::Angle(T("Backpack").rotation(), want), 0.01f)
            << c.camera.y << " " << c.camera.x;
        // Long enough for the gradual turn to arrive, and for a slow drift to show where no turn
        // is expected.
        RunFor(2);
        if (c.turns)
            EXPECT_NEAR(T("Backpack").eulerAngles().y, c.camera.y, 0.5f);
        else
            EXPECT_EQ(T("Backpack").rotation(), Quaternion::identity());
    }
}

}  // namespace
}  // namespace sg::test

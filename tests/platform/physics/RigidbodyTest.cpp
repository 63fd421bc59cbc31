// Rigid bodies: gravity, resting on the floor, constraints, kinematic moves and forces.
#include "PhysicsFixture.h"
#include "platform/log/Log.h"

namespace sg {
namespace {

using RigidbodyTest = PhysicsTest;

// No step runs in this test: attachedRigidbody has to be right straight after each change to the
// components or the hierarchy.
TEST_F(RigidbodyTest, AColliderBelongsToTheNearestBodyOnItselfOrAboveIt) {
    // Root (body) / Middle / Leaf: the leaf's collider is the root's until the middle gets one,
    // and none once the leaf leaves the hierarchy or the body goes.
    GameObject& root = Object("Root", Vector3::zero);
    GameObject& middle = Object("Middle", Vector3::zero);
    GameObject& leaf = Object("Leaf", Vector3::zero);
    middle.transform().SetParent(&root.transform());
    leaf.transform().SetParent(&middle.transform());
    BoxCollider& own = root.AddComponent<BoxCollider>();
    Rigidbody& rootBody = root.AddComponent<Rigidbody>();  // after the collider on its object
    BoxCollider& leafCollider = leaf.AddComponent<BoxCollider>();
    EXPECT_EQ(own.attachedRigidbody(), &rootBody);
    EXPECT_EQ(leafCollider.attachedRigidbody(), &rootBody);

    // A body between the leaf and the root takes over the leaf's collider, since the search goes
    // upwards and stops at the first body.
    Rigidbody& middleBody = middle.AddComponent<Rigidbody>();
    EXPECT_EQ(leafCollider.attachedRigidbody(), &middleBody);
    // Removes the body at once rather than at the end of a frame, so the next line can already
    // expect the fall back to the root's body.
    world.DestroyImmediate(&middleBody);
    EXPECT_EQ(leafCollider.attachedRigidbody(), &rootBody);
    leaf.transform().SetParent(nullptr);
    EXPECT_EQ(leafCollider.attachedRigidbody(), nullptr);
}

// Tests the fall first and the rest afterwards. The default box has a half height of 0.5, so on a
// floor with its top at 0 the crate's centre settles at 0.5.
TEST_F(RigidbodyTest, FallsUnderGravityAndComesToRestOnTheFloor) {
    Floor();
    GameObject& crate = Object("Crate", Vector3(0, 3, 0));
    crate.AddComponent<BoxCollider>();
    Rigidbody& rb = crate.AddComponent<Rigidbody>();
    Steps(
        10);  // 0.2 s of free fall: v = g t, y = 3 - g t^2 / 2 (within one step of the integrator)
    EXPECT_NEAR(rb.velocity.y, -9.81f * 0.2f, 1e-3f);
    // The exact drop is 0.1962. Updating the velocity before the position in each of the ten steps
    // would give 0.02² * 9.81 * 55 = 0.2158 instead; that gap of 0.0196 is why the tolerance is as
    // wide as 0.025.
    EXPECT_NEAR(crate.transform().position().y, 3 - 0.5f * 9.81f * 0.04f, 0.025f);
    Steps(90);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.003f);
    EXPECT_NEAR(rb.velocity.y, 0, 1e-4f);
    Steps(50);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.003f);  // stays put
}

// The plate reaches only from y = -0.01 to 0.01, while the first step would carry the ball from y
// = 1 to about -0.2, wholly past it. Looking for overlaps only at the end of a step would miss the
// plate. The ball has to rest on top at 0.01 + 0.1 = 0.11.
TEST_F(RigidbodyTest, AThinFloorStopsAFastBody) {
    Box("Plate", Vector3::zero, Vector3(4, 0.02f, 4));
    GameObject& ball = Object("Ball", Vector3(0, 1, 0));
    ball.AddComponent<SphereCollider>().radius = 0.1f;
    ball.AddComponent<Rigidbody>().velocity = Vector3(0, -60, 0);  // 1.2 units a step
    Steps(5);
    EXPECT_NEAR(ball.transform().position().y, 0.11f, 0.003f);
}

// Fifty steps make one second, so a speed of 2 has to give x = 2: contact with the floor may not
// brake the puck, nor lift or sink it.
TEST_F(RigidbodyTest, SlidesAlongTheFloorKeepingItsHorizontalSpeed) {
    Floor();
    GameObject& puck = Object("Puck", Vector3(0, 0.5f, 0));
    puck.AddComponent<BoxCollider>();
    Rigidbody& rb = puck.AddComponent<Rigidbody>();
    rb.velocity = Vector3(2, 0, 0);
    Steps(50);
    EXPECT_NEAR(puck.transform().position().x, 2, 0.02f);
    EXPECT_NEAR(puck.transform().position().y, 0.5f, 0.003f);
}

TEST_F(RigidbodyTest, ConstraintsFreezeTheirWorldAxes) {
    struct Case {
        int constraints;
        bool movesY, movesX, spins;
    };
    // The constraints are bit flags and can be combined. Gravity drives y, the starting velocity
    // drives x and the angular velocity drives the spin, so each expected flag belongs to one of
    // these motions.
    const Case cases[] = {
        {None, true, true, true},
        {FreezePositionY, false, true, true},
        {FreezePositionX | FreezePositionY, false, false, true},
        {FreezeRotation, true, true, false},
        {FreezeRotationY, true, true, false},  // the spin is about y
        {FreezeAll, false, false, false},
    };
    for (const Case& c : cases) {
        World fresh;
        GameObject& go = fresh.CreateGameObject("Body");
        go.AddComponent<SphereCollider>();
        Rigidbody& rb = go.AddComponent<Rigidbody>();
        rb.constraints = c.constraints;
        rb.velocity = Vector3(1, 0, 0);
        rb.angularVelocity = Vector3(0, 2, 0);
        // Ten steps are 0.2 s, enough for a free body to move 0.2 along x and turn by 0.4 radians,
        // about 23 degrees, far above the 1 degree threshold below.
        for (int i = 0; i < 10; ++i) fresh.Step(kStep);
        Vector3 p = go.transform().position();
        // A frozen axis has to stay at exactly 0, so no tolerance is used here.
        EXPECT_EQ(p.y != 0, c.movesY) << c.constraints;
        EXPECT_EQ(p.x != 0, c.movesX) << c.constraints;
        EXPECT_EQ(Quaternion::Angle(go.transform().rotation(), Quaternion::identity()) > 1, c.spins)
            << c.constraints;
    }
}

TEST_F(RigidbodyTest, KinematicBodiesIgnoreGravityAndMoveWhereTheyAreSent) {
    GameObject& lift = Object("Lift", Vector3::zero);
    lift.AddComponent<BoxCollider>();
    Rigidbody& rb = lift.AddComponent<Rigidbody>();
    rb.isKinematic = true;
    Steps(10);
    EXPECT_EQ(lift.transform().position(), Vector3::zero);
    // Both calls only store a target; the transform keeps its old pose until the next step moves
    // the body there in one go.
    rb.MovePosition(Vector3(0, 2, 0));
    rb.MoveRotation(Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(lift.transform().position(), Vector3::zero);  // applied by the next physics step
    Steps(1);
    EXPECT_EQ(lift.transform().position(), Vector3(0, 2, 0));
    EXPECT_NEAR(lift.transform().eulerAngles().y, 90, 1e-3f);
}

// Force and Acceleration act over the step, Impulse and VelocityChange at once; mass counts only
// for Force and Impulse.
TEST_F(RigidbodyTest, ForcesChangeTheVelocityByTheirMode) {
    struct Case {
        ForceMode mode;
        float expected;  // velocity after one step for 10 units on a 2 kg body
    };
    // With 10 units, 2 kg and a step of 0.02 s: 10 / 2 * 0.02 = 0.1, 10 * 0.02 = 0.2, 10 / 2 = 5,
    // and 10 unchanged.
    for (Case c : {Case{ForceMode::Force, 0.1f}, Case{ForceMode::Acceleration, 0.2f},
                   Case{ForceMode::Impulse, 5}, Case{ForceMode::VelocityChange, 10}}) {
        World fresh;
        GameObject& go = fresh.CreateGameObject("Body");
        Rigidbody& rb = go.AddComponent<Rigidbody>();
        rb.mass = 2;
        rb.useGravity = false;
        rb.AddForce(Vector3(10, 0, 0), c.mode);
        fresh.Step(kStep);
        EXPECT_NEAR(rb.velocity.x, c.expected, 1e-4f) << int(c.mode);
        // Adds no new force, so a force left over from the first step would show up as a further
        // gain in velocity.
        fresh.Step(kStep);
        EXPECT_NEAR(rb.velocity.x, c.expected, 1e-4f) << int(c.mode);  // applied once
    }
}

// The wall ends at x = 1 and the ball's centre is inside it at 0.8. The shortest way out is along
// +x, to 1 + 0.5 = 1.5, and a single step has to cover all of it.
TEST_F(RigidbodyTest, ABodyPlacedInsideAWallIsPushedOut) {
    Box("Wall", Vector3::zero, Vector3(2, 4, 4));
    GameObject& ball = Object("Ball", Vector3(0.8f, 0, 0));
    ball.AddComponent<SphereCollider>().radius = 0.5f;
    ball.AddComponent<Rigidbody>().useGravity = false;
    Steps(1);
    EXPECT_NEAR(ball.transform().position().x, 1.5f, 0.003f);
}

TEST_F(RigidbodyTest, DragSlowsTheBody) {
    GameObject& go = Object("Body", Vector3::zero);
    Rigidbody& rb = go.AddComponent<Rigidbody>();
    rb.useGravity = false;
    rb.drag = 5;
    rb.velocity = Vector3(10, 0, 0);
    Steps(10);
    // Each step multiplies the velocity by 1 - 5 * 0.02 = 0.9, so ten steps leave 10 * 0.9^10,
    // about 3.49. The exponential formula would give 3.68 and fail.
    EXPECT_NEAR(rb.velocity.x, 10 * std::pow(1 - 5 * kStep, 10), 1e-3f);
}

TEST_F(RigidbodyTest, ANonPositiveMassWarnsOnceAndActsAsOne) {
    // Has to exist before the body is simulated, so that the warning is captured.
    ScopedLogCapture log;
    Rigidbody& rb = Object("Body", Vector3::zero).AddComponent<Rigidbody>();
    rb.mass = 0;
    rb.useGravity = false;
    rb.AddForce(Vector3(1, 0, 0), ForceMode::Impulse);
    Steps(3);
    // An impulse of 1 gives a velocity of 1, as on a mass of 1, where dividing by the actual mass
    // of 0 would give infinity.
    EXPECT_NEAR(rb.velocity.x, 1, 1e-5f);
    // Comparing the whole list shows that three steps produce one warning, not one per step.
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              (std::vector<std::string>{
                  "Rigidbody on 'Body': mass 0 must be positive; forces act as on a mass of 1"}));
}

}  // namespace
}  // namespace sg

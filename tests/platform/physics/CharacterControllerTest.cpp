// The character controller: sliding, standing, stepping, slopes, flags and hit reports.
#include "PhysicsFixture.h"
#include "platform/log/Log.h"

namespace sg {
namespace {

// Walk presses the controller along as a walking script would, and Feet reads the transform's
// position, which is the sole of the capsule because its centre sits one unit above the object's
// origin.
class CharacterControllerTest : public PhysicsTest {
protected:
    // Moves the controller each frame by velocity x step, with a push down as walking code does.
    int Walk(CharacterController& cc, const Vector3& velocity, int frames) {
        int flags = 0;
        for (int i = 0; i < frames; ++i) {
            world.Step(kStep);
            // The 0.05 is a distance per frame, not a speed, so it is not scaled by kStep. Without
            // it a controller walking on flat floor would have nothing pushing it down, and the
            // flags would not show CollidedBelow.
            flags = cc.Move(velocity * kStep + Vector3(0, -0.05f, 0));
        }
        // These are the flags of the last Move; contacts met earlier in the walk are not
        // accumulated, and zero frames give 0.
        return flags;
    }
    Vector3 Feet(const CharacterController& cc) const { return cc.transform().position(); }
};

TEST_F(CharacterControllerTest, StandsOnTheFloorGroundedAndCollidedBelow) {
    Floor();
    CharacterController& cc = Controller(Vector3(0, 1, 0));
    int flags = 0;
    // The moves ask for 6 units down but the floor is 1 below, so most of them start at rest on
    // the floor. The last flags therefore describe standing, not landing.
    for (int i = 0; i < 30; ++i) flags = cc.Move(Vector3(0, -0.2f, 0));
    EXPECT_EQ(flags, CollidedBelow);
    EXPECT_TRUE(cc.isGrounded());
    EXPECT_NEAR(Feet(cc).y, 0, 0.003f);
    EXPECT_EQ(cc.collisionFlags(), CollidedBelow);
    // The floor takes the downward part and leaves the sideways part whole, so x is held to a much
    // tighter tolerance than the height.
    flags = cc.Move(Vector3(0.1f, -0.1f, 0));
    EXPECT_EQ(flags, CollidedBelow);
    EXPECT_NEAR(Feet(cc).x, 0.1f, 1e-4f);
    EXPECT_NEAR(Feet(cc).y, 0, 0.003f);
}

TEST_F(CharacterControllerTest, FallsFreelyWithNothingBelowAndReportsNoFlags) {
    CharacterController& cc = Controller(Vector3(0, 5, 0));
    // No world step comes first: Move shifts the transform at once, from y = 5 to 4, and does not
    // add gravity of its own.
    EXPECT_EQ(cc.Move(Vector3(0.2f, -1, 0)), CollisionNone);
    EXPECT_FALSE(cc.isGrounded());
    EXPECT_NEAR(Feet(cc).y, 4, 1e-5f);
    EXPECT_NEAR(Feet(cc).x, 0.2f, 1e-5f);
}

TEST_F(CharacterControllerTest, SlidesAlongAWallKeepingTheParallelPart) {
    Floor();
    Box("Wall", Vector3(1.5f, 1, 0), Vector3(1, 2, 20));  // face at x = 1
    CharacterController& cc = Controller(Vector3::zero);
    ContactLog& log = Log(cc.gameObject());
    // Unobstructed, this walk would cover 2 units in both x and z. The wall face at x = 1 less the
    // radius 0.5 stops x at 0.5, while z must still arrive at 2.
    int flags = Walk(cc, Vector3(2, 0, 2), 50);  // one second diagonally into the wall
    // The bits are tested one by one because the same Move touches both the wall and the floor.
    EXPECT_TRUE(flags & CollidedSides);
    EXPECT_TRUE(flags & CollidedBelow);
    EXPECT_NEAR(Feet(cc).x, 0.5f, 0.005f);  // radius 0.5 off the wall
    EXPECT_NEAR(Feet(cc).z, 2, 0.02f);      // the whole parallel part of the motion
    bool wallReported = false;
    for (const ControllerColliderHit& hit : log.hits) {
        // The log also takes hits on the floor that the downward push causes, and those have
        // another normal.
        if (hit.collider->gameObject().name != "Wall") continue;
        wallReported = true;
        // The normal points out of the wall toward the controller, so a wall on the right gives
        // left.
        EXPECT_NEAR(Vector3::Distance(hit.normal, Vector3::left), 0, 1e-3f);
        EXPECT_EQ(hit.controller, &cc);
        EXPECT_NEAR(hit.point.x, 1, 0.005f);
        EXPECT_GT(hit.moveDirection.x, 0);
    }
    EXPECT_TRUE(wallReported);
}

TEST_F(CharacterControllerTest, ClimbsStepsUpToItsStepOffsetOnly) {
    struct Case {
        float stepHeight;
        bool climbs;
    };
    // The step offset is left at its default, and the heights bracket it: 0.25 must be climbed and
    // 0.35 must not. Changing that default outside this range breaks the cases.
    for (Case c : {Case{0.1f, true}, Case{0.25f, true}, Case{0.35f, false}, Case{0.6f, false}}) {
        // Each case gets its own world, so the step of an earlier case cannot stand in the way of
        // a later one.
        World fresh;
        auto& floor = fresh.CreateGameObject("Floor").AddComponent<BoxCollider>();
        floor.size = Vector3(40, 1, 40);
        floor.transform().SetPosition(Vector3(0, -0.5f, 0));
        auto& step = fresh.CreateGameObject("Step").AddComponent<BoxCollider>();
        step.size = Vector3(4, c.stepHeight, 4);
        step.transform().SetPosition(Vector3(3, c.stepHeight / 2, 0));  // near edge at x = 1
        GameObject& player = fresh.CreateGameObject("Player");
        auto& cc = player.AddComponent<CharacterController>();
        cc.center = Vector3(0, 1, 0);
        // 60 moves of 2 * kStep ask for 2.4 units along x. That takes a climbing controller past
        // the edge at x = 1 and leaves it on the step, which ends at x = 5.
        for (int i = 0; i < 60; ++i) {
            fresh.Step(kStep);
            cc.Move(Vector3(2 * kStep, -0.05f, 0));
        }
        Vector3 feet = player.transform().position();
        if (c.climbs) {
            EXPECT_NEAR(feet.y, c.stepHeight, 0.005f) << c.stepHeight;
            EXPECT_GT(feet.x, 1.5f) << c.stepHeight;
            EXPECT_TRUE(cc.isGrounded()) << c.stepHeight;
        } else {
            EXPECT_NEAR(feet.y, 0, 0.005f) << c.stepHeight;
            // Stopped at the edge: the rounded foot meets the corner a little before the face.
            EXPECT_GE(feet.x, 0.49f) << c.stepHeight;
            // For the 0.35 step the corner is 0.15 below the centre of the foot's sphere (radius
            // 0.5), so they touch sqrt(0.25 - 0.0225) = 0.477 apart in x, at about x = 0.523. The
            // 0.6 step meets the straight side instead, at 0.5.
            EXPECT_LT(feet.x, 0.6f) << c.stepHeight;
        }
    }
}

TEST_F(CharacterControllerTest, WalksUpGentleSlopesButNotSteepOnes) {
    struct Case {
        float angle;
        bool climbs;
    };
    // The slope limit is also the default one; these angles require it to lie between 40 and 60
    // degrees.
    for (Case c : {Case{20, true}, Case{40, true}, Case{60, false}}) {
        World fresh;
        auto& floor = fresh.CreateGameObject("Floor").AddComponent<BoxCollider>();
        floor.size = Vector3(40, 1, 40);
        floor.transform().SetPosition(Vector3(0, -0.5f, 0));
        // A long plank tilted about z, its lower end buried in the floor at x = 1.
        auto& ramp = fresh.CreateGameObject("Ramp").AddComponent<BoxCollider>();
        ramp.size = Vector3(10, 0.2f, 4);
        float a = c.angle * Mathf::Deg2Rad;
        ramp.transform().SetRotation(Quaternion::Euler(0, 0, c.angle));
        // The 0.1 / cos(a) is half the plank's thickness measured vertically. Lowering the centre
        // by it makes the top face cross y = 0 exactly at x = 1 for every angle, so the foot of
        // the ramp has no lip that would count as a step.
        ramp.transform().SetPosition(
            Vector3(1 + 5 * std::cos(a), 5 * std::sin(a) - 0.1f / std::cos(a), 0));
        GameObject& player = fresh.CreateGameObject("Player");
        auto& cc = player.AddComponent<CharacterController>();
        cc.center = Vector3(0, 1, 0);
        // The moves ask for 4 units along x. On the 20 degree ramp the top face at x = 4 is 3 *
        // tan(20) = 1.09 high, so passing 1.0 needs nearly the full horizontal distance to be kept
        // while climbing.
        for (int i = 0; i < 100; ++i) {
            fresh.Step(kStep);
            cc.Move(Vector3(2 * kStep, -0.1f, 0));
        }
        float height = player.transform().position().y;
        // The bound for the steep ramp is not zero, which leaves room for a small rise where the
        // round foot meets the plank.
        if (c.climbs)
            EXPECT_GT(height, 1.0f) << c.angle;
        else
            EXPECT_LT(height, 0.35f) << c.angle;
    }
}

TEST_F(CharacterControllerTest, HeadAgainstACeilingSetsCollidedAbove) {
    Box("Ceiling", Vector3(0, 2.5f, 0), Vector3(4, 1, 4));  // underside at y = 2
    // With feet at -0.5 the head of the 2 unit capsule is at 1.5. The ceiling at 2 cuts the move
    // of 1 to 0.5, which leaves the feet at 0. There is no floor, so the flags can be compared
    // exactly.
    CharacterController& cc = Controller(Vector3(0, -0.5f, 0));
    int flags = cc.Move(Vector3(0, 1, 0));
    EXPECT_EQ(flags, CollidedAbove);
    EXPECT_NEAR(Feet(cc).y, 0, 0.003f);
}

TEST_F(CharacterControllerTest, VelocityIsTheActualDisplacementOverTheTimeStep) {
    Floor();
    Box("Wall", Vector3(1.5f, 1, 0), Vector3(1, 2, 20));
    CharacterController& cc = Controller(Vector3(0.4f, 0, 0));
    world.Step(kStep);
    cc.Move(Vector3(0.3f, 0, 0.1f));  // 0.1 - gap of it in x before the wall
    // The move asks for 0.3 in x but about 0.1 is covered, so the velocity is near 0.1 / 0.02 = 5
    // and not 15. The tolerance of 0.2 amounts to 0.004 units of travel, enough for the gap kept
    // from the wall.
    EXPECT_NEAR(cc.velocity().x, (0.5f - 0.4f) / kStep, 0.2f);
    EXPECT_NEAR(cc.velocity().z, 0.1f / kStep, 0.2f);
}

TEST_F(CharacterControllerTest, TriggersAndItsOwnCollidersDoNotBlockIt) {
    Floor();
    Box("Volume", Vector3(1.5f, 1, 0), Vector3(1, 2, 4), true);
    CharacterController& cc = Controller(Vector3::zero);
    GameObject& held = world.CreateGameObject("Held", &cc.transform());
    // The held box spans x = 0.55 to 1.05, just ahead of the capsule's side at 0.5. If the
    // controller's own children could block it, it would stop almost at once.
    held.transform().SetLocalPosition(Vector3(0.8f, 1, 0));
    held.AddComponent<BoxCollider>().size = Vector3(0.5f, 0.5f, 0.5f);
    Walk(cc, Vector3(2, 0, 0), 50);
    // The full 2 units are covered, ending level with the far face of the trigger volume.
    EXPECT_NEAR(Feet(cc).x, 2, 0.02f);
}

TEST_F(CharacterControllerTest, MoveOnAnInactiveControllerWarnsOnceAndDoesNothing) {
    ScopedLogCapture log;
    CharacterController& cc = Controller(Vector3::zero);
    cc.SetEnabled(false);
    EXPECT_EQ(cc.Move(Vector3(1, 0, 0)), CollisionNone);
    cc.Move(Vector3(1, 0, 0));
    EXPECT_EQ(Feet(cc), Vector3::zero);
    // The whole list is compared, so the second Move must add no warning, and neither may anything
    // else.
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              (std::vector<std::string>{"CharacterController on 'Player': Move on a controller "
                                        "that is disabled or inactive does nothing"}));
}

TEST_F(CharacterControllerTest, SimpleMoveAppliesGravityAndLands) {
    Floor();
    CharacterController& cc = Controller(Vector3(0, 1, 0));
    bool grounded = false;
    for (int i = 0; i < 60; ++i) {
        world.Step(kStep);
        // SimpleMove takes a speed per second, not a distance as Move does, so nothing is
        // multiplied by kStep: 60 frames at 1 unit/s give the 1.2 expected below.
        grounded = cc.SimpleMove(Vector3(1, 5, 0));  // the height of the speed is ignored
    }
    EXPECT_TRUE(grounded);
    EXPECT_NEAR(Feet(cc).y, 0, 0.003f);
    EXPECT_NEAR(Feet(cc).x, 1.2f, 0.05f);
}

}  // namespace
}  // namespace sg

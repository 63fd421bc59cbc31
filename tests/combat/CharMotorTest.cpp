// The character motor against its formulas: ground acceleration, the jump and its hold window,
// the rise and fall caps, the jump buffer, slopes, sliding, platforms and the zero step.
#include <cmath>

#include "CombatWorld.h"
#include "combat/AnimationCurve.h"
#include "combat/CharMotor.h"

namespace sg::test {
namespace {

// Records the messages the motor sends to its object.
class MotorListener : public Behaviour {
public:
    // Kept in order of arrival, so a test can compare the whole sequence and notice extra or
    // missing messages.
    std::vector<std::string> heard;
    void OnJump() { heard.push_back("OnJump"); }
    void OnLand() { heard.push_back("OnLand"); }
    void OnFall() { heard.push_back("OnFall"); }
    void OnExternalVelocity() { heard.push_back("OnExternalVelocity"); }
    // Messages reach the handlers by these registered names. This must run before a scene that
    // names MotorListener is opened.
    static void Describe(Registry& r) {
        r.Component<MotorListener>("MotorListener")
            .Base<Behaviour>()
            .Op("OnJump", &MotorListener::OnJump)
            .Op("OnLand", &MotorListener::OnLand)
            .Op("OnFall", &MotorListener::OnFall)
            .Op("OnExternalVelocity", &MotorListener::OnExternalVelocity);
    }
};

// Each test opens its own scene and drives the motor through its public inputs, then compares
// velocity and position with values worked out from its formulas.
class CharMotorTest : public CombatTest {
protected:
    // `motor` is a JSON object whose members are merged into the CharMotor entry. `floorExtra`
    // follows the Hero object as it stands, so it has to begin with a comma.
    void Walker(const std::string& motor = "{}", const std::string& floorExtra = "") {
        // Drops the outer braces. "{}" is handled apart so that no comma is left dangling after
        // the component name.
        std::string m = motor == "{}" ? "" : motor.substr(1, motor.size() - 2);
        Arena(R"({ "name": "Hero", "position": [0, 1, 0], "components": [
                     { "component": "CharacterController", "radius": 0.4, "height": 2 },
                     { "component": "CharMotor")" +
              (m.empty() ? "" : ", " + m) + R"( } ] })" + floorExtra);
    }
    CharMotor& Motor() { return Get<CharMotor>("Hero"); }
    Vector3 Position() { return Object("Hero").transform().position(); }
    // Settles on the floor: the motor starts grounded with no ground normal.
    void Settle() { Steps(5); }
};

TEST_F(CharMotorTest, DefaultSlopeCurveHoldsOneDownhillAndEasesToZeroStraightUp) {
    AnimationCurve curve = CharacterMotorMovement().slopeSpeedMultiplier;
    struct Case {
        float angle, expected;
    };
    // Between 0° and 90° the curve eases with flat ends, 1 - 3t² + 2t³. At 30°, t = 1/3, which
    // gives 1 - 9/27 + 2/27 = 20/27. Angles outside the keys take the value of the nearest end.
    for (Case c : {Case{-120, 1}, Case{-90, 1}, Case{-45, 1}, Case{0, 1}, Case{30, 20.0f / 27.0f},
                   Case{45, 0.5f}, Case{90, 0}, Case{100, 0}})
        EXPECT_NEAR(curve.Evaluate(c.angle), c.expected, 1e-5f) << c.angle;
}

TEST_F(CharMotorTest, CurveSegmentsFollowTheirTangentsAndInfiniteTangentsStep) {
    // Both tangents equal the slope between the keys, so the cubic reduces to a straight line.
    AnimationCurve linear({Keyframe(0, 0, 1, 1), Keyframe(2, 2, 1, 1)});
    EXPECT_NEAR(linear.Evaluate(0.5f), 0.5f, 1e-5f);
    EXPECT_NEAR(linear.Evaluate(1.5f), 1.5f, 1e-5f);
    // An infinite tangent holds the earlier value, 3, right up to the next key, where it jumps to
    // 7.
    AnimationCurve step({Keyframe(0, 3, 0, Mathf::Infinity), Keyframe(1, 7)});
    EXPECT_EQ(step.Evaluate(0.99f), 3);
    EXPECT_EQ(step.Evaluate(1), 7);
    // A curve without keys gives 0.
    EXPECT_EQ(AnimationCurve().Evaluate(4), 0);
}

TEST_F(CharMotorTest, SpeedInADirectionFollowsTheEllipseAndNeverDividesByZero) {
    Walker();
    CharMotor& m = Motor();
    m.movement.maxForwardSpeed = 6;
    m.movement.maxSidewaysSpeed = 3;
    m.movement.maxBackwardsSpeed = 2;
    struct Case {
        Vector3 dir;
        float fwd, side, back, expected;
    };
    // Each squared component is 0.5, so the sum is 0.5/36 + 0.5/9 = 0.0694 and the speed about
    // 3.79. The case passes (1, 0, 1), which is longer than 1, so the result must not depend on
    // the length of the direction.
    float diagonal = 1.0f / std::sqrt(0.5f / 36 + 0.5f / 9);  // unit direction at 45°
    for (Case c :
         {Case{{0, 0, 1}, 6, 3, 2, 6}, Case{{1, 0, 0}, 6, 3, 2, 3}, Case{{0, 0, -1}, 6, 3, 2, 2},
          Case{{1, 0, 1}, 6, 3, 2, diagonal}, Case{{0, 0, 0}, 6, 3, 2, 0},
          // A zero speed allows nothing along its axis.
          Case{{1, 0, 0}, 6, 0, 2, 0}, Case{{0, 0, 1}, 6, 0, 2, 6}, Case{{1, 0, 1}, 6, 0, 2, 0},
          Case{{0, 0, -1}, 6, 3, 0, 0}, Case{{1, 0, 0}, 6, 3, 0, 3}, Case{{0, 0, 1}, 0, 0, 0, 0}}) {
        m.movement.maxForwardSpeed = c.fwd;
        m.movement.maxSidewaysSpeed = c.side;
        m.movement.maxBackwardsSpeed = c.back;
        float got = m.MaxSpeedInDirection(c.dir);
        // A zero direction or a zero speed could turn the ellipse formula into a division by zero.
        EXPECT_TRUE(std::isfinite(got));
        EXPECT_NEAR(got, c.expected, 1e-4f)
            << c.dir.ToString() << " " << c.fwd << "/" << c.side << "/" << c.back;
    }
}

TEST_F(CharMotorTest, OnTheGroundSpeedRisesByTheGroundAccelerationToTheMaximum) {
    Walker();
    Settle();
    ASSERT_TRUE(Motor().grounded);
    Motor().inputMoveDirection = Vector3::forward;
    float z0 = Position().z;
    for (int step = 1; step <= 15; ++step) {
        Steps(1);
        // The gain is 30 * 0.02 = 0.6 units/s per step, so the cap of 6 is reached on step 10.
        float expected = std::min(6.0f, 30 * kStep * step);
        EXPECT_NEAR(Motor().movement.velocity.z, expected, 0.05f) << step;
        EXPECT_TRUE(Motor().grounded) << step;
    }
    // Ten steps of 0.6, 1.2, ... 6 units/s, then five at 6.
    EXPECT_NEAR(Position().z - z0, kStep * (33 + 5 * 6), 0.01f);
    // The capsule is 2 high, so its centre stays at 1 while the feet are on the floor.
    EXPECT_NEAR(Position().y, 1.0f, 0.01f);
}

TEST_F(CharMotorTest,
       AHeldJumpRisesAtMostFiveUnitsPerSecondUntilTheHoldWindowEndsThenFallsByGravity) {
    Walker();
    Settle();
    Motor().inputJump = true;
    Steps(1);
    EXPECT_TRUE(Motor().IsJumping());
    EXPECT_FALSE(Motor().grounded);
    float start = Motor().jumping.lastStartTime;
    // 4.1 / √40 is about 0.65 s.
    float window = 4.1f / std::sqrt(2.0f * 1 * 20);  // extraHeight / the jump's vertical speed
    float previous = Motor().movement.velocity.y;
    bool sawDecline = false;
    // Stops at landing, because the airborne formula no longer holds on the ground.
    for (int i = 0; i < 60 && !Motor().grounded; ++i) {
        Steps(1);
        float v = Motor().movement.velocity.y;
        EXPECT_LE(v, 5.0f + 1e-4f);
        float now = static_cast<float>(world.time().fixedTime);
        // One step on either side of the window's end is left unchecked, as the hold may stop on
        // either of them.
        if (now < start + window - kStep) {
            EXPECT_NEAR(v, 5.0f, 1e-3f) << "holding at " << now;
        } else if (now > start + window + kStep && v > -20) {
            // Gravity takes 20 * 0.02 = 0.4 units/s off per step. The previous speed is capped at
            // 5 first, the same limit that applies to the rise.
            EXPECT_NEAR(v, std::max(-20.0f, std::min(previous, 5.0f) - 20 * kStep), 1e-3f) << now;
            sawDecline = true;
        }
        previous = v;
    }
    // Without this the test would pass even if the falling branch had never been reached.
    EXPECT_TRUE(sawDecline);
}

TEST_F(CharMotorTest, ATappedJumpIsLowerThanAHeldOne) {
    // Returns the highest point above the standing height of 1, with the button held for exactly
    // `holdSteps` steps. A value of 100 means it is never released, since the loop ends at 99.
    auto peak = [&](int holdSteps) {
        Walker();
        Settle();
        float top = Position().y;
        Motor().inputJump = true;
        for (int i = 0; i < 100; ++i) {
            if (i == holdSteps) Motor().inputJump = false;
            Steps(1);
            top = std::max(top, Position().y);
        }
        return top - 1.0f;
    };
    float tapped = peak(1), held = peak(100);
    EXPECT_GT(tapped, 0.5f);
    EXPECT_LT(tapped, 1.5f);
    // Holding adds about 0.65 s at 5 units/s, roughly 3.2 units, so a margin of 2.5 leaves room
    // for step timing.
    EXPECT_GT(held, tapped + 2.5f);
}

TEST_F(CharMotorTest, FallingSpeedStopsAtMaxFallSpeed) {
    Walker();
    // The fall reaches 20 units/s after 1 s and 10 units, then covers about 12 more in the
    // remaining 0.6 s. From 40 up the floor is still well below.
    Object("Hero").transform().SetPosition(Vector3(0, 40, 0));
    Steps(80);  // 1.6 s: free fall would reach 32 units/s
    EXPECT_FALSE(Motor().grounded);
    EXPECT_NEAR(Motor().movement.velocity.y, -20, 1e-3f);
}

TEST_F(CharMotorTest, AJumpPressedShortlyBeforeLandingIsPerformedOnLanding) {
    // Steps of a fall from 10 units up, counted on a first drop.
    auto drop = [&] {
        Walker();
        Object("Hero").transform().SetPosition(Vector3(0, 11, 0));
        Steps(1);  // leaves the ground it started on
    };
    drop();
    // Starts at 1 because drop() has already run one step of the fall.
    int fall = 1;
    while (!Motor().grounded && fall < 200) {
        Steps(1);
        ++fall;
    }
    // Tells a real landing from a loop that merely ran out.
    ASSERT_LT(fall, 200);
    struct Case {
        int stepsBeforeLanding;
        bool jumps;
    };
    // The presses come 0.06, 0.16 and 0.24 s before landing; the last is too old to count.
    for (Case c : {Case{3, true}, Case{8, true}, Case{12, false}}) {
        drop();
        // With the step inside drop(), `fall - stepsBeforeLanding` steps have now run, so the
        // press comes that many steps ahead of the landing.
        Steps(fall - 1 - c.stepsBeforeLanding);
        ASSERT_FALSE(Motor().grounded);
        Motor().inputJump = true;
        // The two extra steps let the landing happen and the remembered jump start.
        Steps(c.stepsBeforeLanding + 2);
        EXPECT_EQ(Motor().IsJumping(), c.jumps) << c.stepsBeforeLanding;
        EXPECT_EQ(Motor().grounded, !c.jumps) << c.stepsBeforeLanding;
    }
}

TEST_F(CharMotorTest, WalkingUpARampIsSlowedByTheSlopeCurve) {
    // A 20° ramp rising along +z from z = 2.
    Walker("{}", R"(, { "name": "Ramp", "position": [0, 0, 6], "rotation": [-20, 0, 0],
        "components": [ { "component": "BoxCollider", "size": [8, 1, 20], "center": [0, -0.5, 0] } ] })");
    Settle();
    Motor().inputMoveDirection = Vector3::forward;
    Steps(40);  // flat: full speed
    EXPECT_NEAR(Motor().movement.velocity.magnitude(), 6, 0.05f);
    Steps(60);  // well up the ramp
    Vector3 v = Motor().movement.velocity;
    // Standing on the floor gives a height of 1, so this makes sure the ramp has really been
    // climbed.
    ASSERT_GT(Position().y, 1.5f);
    // The climb angle is recovered from the velocity: the vertical part of its unit vector is the
    // sine of the slope.
    float angle = std::asin(v.normalized().y) * Mathf::Rad2Deg;
    EXPECT_NEAR(angle, 20, 2);
    // At 20° the curve gives about 0.87, so the expected speed is near 5.24, clear of the
    // flat-ground 6 by more than the tolerance.
    EXPECT_NEAR(v.magnitude(), 6 * CharacterMotorMovement().slopeSpeedMultiplier.Evaluate(angle),
                0.25f);
}

TEST_F(CharMotorTest, GroundSteeperThanTheSlopeLimitSlidesTheCharacterDown) {
    Arena(R"({ "name": "Steep", "position": [0, 0, 0], "rotation": [-60, 0, 0],
                "components": [ { "component": "BoxCollider", "size": [8, 1, 30], "center": [0, -0.5, 0] } ] },
             { "name": "Hero", "position": [0, 6, 4], "components": [
                { "component": "CharacterController", "radius": 0.4, "height": 2 }, { "component": "CharMotor" } ] })");
    // The first 30 steps let the character settle into contact. No input is given, so any movement
    // after that is due to the slope.
    Steps(30);
    float z = Position().z;
    Steps(20);
    EXPECT_LT(Position().z, z - 0.2f);  // sliding back down toward -z
}

TEST_F(CharMotorTest, APlatformCarriesTheCharacterStandingOnIt) {
    Arena(R"({ "name": "Lift", "position": [10, 0.25, 0],
                "components": [ { "component": "BoxCollider", "size": [4, 0.5, 4] } ] },
             { "name": "Hero", "position": [10, 1.5, 0], "components": [
                { "component": "CharacterController", "radius": 0.4, "height": 2 }, { "component": "CharMotor" } ] })");
    Steps(10);
    ASSERT_TRUE(Motor().grounded);
    // The motor has to pick the lift, not the floor beneath it, as the platform it follows.
    ASSERT_EQ(Motor().movingPlatform.activePlatform.Get(), &Object("Lift").transform());
    Transform& lift = Object("Lift").transform();
    float x0 = Position().x;
    for (int i = 0; i < 25; ++i) {
        lift.SetPosition(lift.position() + Vector3(0.02f, 0, 0));  // 1 unit/s
        Steps(1);
    }
    // 25 moves of 0.02 make 0.5 units. There is no input, so the lift alone accounts for them.
    EXPECT_NEAR(Position().x - x0, 0.5f, 0.05f);
    EXPECT_NEAR(Motor().movingPlatform.platformVelocity.x, 1, 0.05f);
}

TEST_F(CharMotorTest, AStepOfNoTimeMovesNothingAndKeepsTheVelocity) {
    // Updating per frame instead of per physics step lets the motor meet a step of zero length.
    Walker(R"({ "useFixedUpdate": false })");
    Settle();
    Motor().inputMoveDirection = Vector3::forward;
    Frames(20, kStep);
    Vector3 velocity = Motor().movement.velocity;
    Vector3 position = Position();
    // The character must be moving, or a velocity that was wrongly reset to zero would go
    // unnoticed.
    ASSERT_GT(velocity.z, 1);
    Time::SetTimeScale(0);
    Frames(5, kStep);
    EXPECT_EQ(Position(), position);
    EXPECT_EQ(Motor().movement.velocity, velocity);
    // A velocity worked out as distance over time would be 0 / 0 here.
    EXPECT_TRUE(std::isfinite(Motor().movement.velocity.y));
}

TEST_F(CharMotorTest, WithoutControlTheInputIsDroppedAndTheCharacterStops) {
    Walker();
    Settle();
    Motor().inputMoveDirection = Vector3::forward;
    Steps(20);
    Motor().SetControllable(false);
    Steps(20);
    // The test never clears the input itself, so the motor must have done so. Even at 0.6 units/s
    // per step, 20 steps are enough to stop from 6.
    EXPECT_EQ(Motor().inputMoveDirection, Vector3::zero);
    EXPECT_NEAR(Motor().movement.velocity.z, 0, 1e-3f);
}

TEST_F(CharMotorTest, TheMotorTellsItsObjectOfJumpsLandingsFallsAndExternalVelocity) {
    MotorListener::Describe(Registry::Instance());
    Arena(R"({ "name": "Hero", "position": [0, 1, 0], "components": [
                 { "component": "CharacterController", "radius": 0.4, "height": 2 },
                 { "component": "CharMotor" }, { "component": "MotorListener" } ] })");
    Settle();
    std::vector<std::string>& heard = Get<MotorListener>("Hero").heard;
    // Settling may send messages of its own, which do not belong to the sequence under test.
    heard.clear();
    Motor().inputJump = true;
    Steps(1);
    // Released after one step so that landing does not start a second jump.
    Motor().inputJump = false;
    for (int i = 0; i < 100 && !Motor().grounded; ++i) Steps(1);
    // The way down from a jump is not reported as a fall, hence no OnFall between the two.
    EXPECT_EQ(heard, (std::vector<std::string>{"OnJump", "OnLand"}));
    heard.clear();
    Motor().SetVelocity(Vector3(0, 4, 0));
    // SetVelocity takes the character off the ground at once, before any step runs.
    EXPECT_FALSE(Motor().grounded);
    Steps(1);
    EXPECT_GT(Position().y, 1.05f);
    for (int i = 0; i < 100 && !Motor().grounded; ++i) Steps(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"OnExternalVelocity", "OnLand"}));
    // Walking off a ledge is a fall.
    heard.clear();
    // The floor ends at x = 30, so walking right leaves it after 0.2 units. Nothing lies below, so
    // no OnLand follows.
    Object("Hero").transform().SetPosition(Vector3(29.8f, 1, 0));
    Motor().inputMoveDirection = Vector3::right;
    Steps(30);
    EXPECT_EQ(heard, (std::vector<std::string>{"OnFall"}));
}

}  // namespace
}  // namespace sg::test

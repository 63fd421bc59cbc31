/*
 * Fixes the conventions of the quaternion type: handedness, the order of Euler angles, the order
 * of products and the range in which angles read back. Rotations are judged by what they do to
 * known vectors or through SameRotation, which ignores the sign of a quaternion; the type's own ==
 * is left to the last test. Degenerate inputs such as zero directions, opposite vectors, the poles
 * and nearly equal rotations are mixed in with ordinary ones, because each needs its own answer.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "MathTestUtil.h"
#include "platform/math/Quaternion.h"

namespace sg {
namespace {

using sgtest::Near;
using sgtest::SameAngle;
using sgtest::SameRotation;

// Keeps quaternions copyable as raw bytes; a custom copy constructor or destructor would stop the
// build here.
static_assert(std::is_trivially_copyable_v<Quaternion>);

// Flips all four components, which leaves the rotation unchanged. The tests use it to show that
// results do not depend on which of the two forms a caller holds.
Quaternion Negated(const Quaternion& q) { return {-q.x, -q.y, -q.z, -q.w}; }

TEST(Quaternion, SingleAxisEulerRotationsAreLeftHanded) {
    struct Case {
        Vector3 euler, input, expected;
    };
    // Quarter turns carry one axis exactly onto another, so a rotation in the wrong sense shows up
    // as the opposite axis.
    const Case cases[] = {
        {{90, 0, 0}, Vector3::forward, Vector3::down},  // pitch tips forward down
        {{90, 0, 0}, Vector3::up, Vector3::forward},
        {{0, 90, 0}, Vector3::forward, Vector3::right},  // yaw turns forward right
        {{0, 90, 0}, Vector3::right, Vector3::back},
        {{0, 0, 90}, Vector3::right, Vector3::up},  // roll lifts right up
        {{0, 0, 90}, Vector3::up, Vector3::left},
        {{0, -90, 0}, Vector3::forward, Vector3::left},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected))
            << "Euler(" << c.euler.x << ", " << c.euler.y << ", " << c.euler.z << ")";
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
    Quaternion qx = Quaternion::AngleAxis(30, Vector3::right);
    Quaternion qy = Quaternion::AngleAxis(45, Vector3::up);
    Quaternion qz = Quaternion::AngleAxis(60, Vector3::forward);
    Quaternion e = Quaternion::Euler(30, 45, 60);
    // Products apply their right operand first, so this reads as roll, then pitch, then yaw.
    EXPECT_TRUE(SameRotation(e, qy * qx * qz, 1e-3));
    EXPECT_TRUE(SameRotation(Quaternion::Euler(Vector3(30, 45, 60)), e, 1e-4));
    const Vector3 v(0.3f, -1.2f, 2.0f);
    EXPECT_TRUE(Near(e * v, qy * (qx * (qz * v))));
    // The reverse order has to be clearly different, or the checks above would prove nothing about
    // order.
    EXPECT_FALSE(SameRotation(e, qz * qx * qy, 1));
}

TEST(Quaternion, ProductAppliesRightOperandFirst) {
    Quaternion pitch = Quaternion::Euler(90, 0, 0);
    Quaternion yaw = Quaternion::Euler(0, 90, 0);
    // Yaw acts first and turns forward to right; the pitch then spins about that same right axis
    // and leaves it alone.
    EXPECT_TRUE(Near((pitch * yaw) * Vector3::forward, Vector3::right));
    // Here pitch sends forward down first, and a yaw about the vertical cannot move it.
    EXPECT_TRUE(Near((yaw * pitch) * Vector3::forward, Vector3::down));
    Quaternion a = Quaternion::Euler(10, 20, 30), b = Quaternion::Euler(-40, 50, 60);
    const Vector3 v(1, 2, 3);
    EXPECT_TRUE(Near((a * b) * v, a * (b * v)));
}

TEST(Quaternion, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vector3 in, out;
    };
    // Near the poles only one combination of yaw and roll matters, and it is returned as yaw with
    // a roll of 0. At pitch 90 it is the difference, 30 - 20 = 10; at -90 it is the sum, 30 + 20 =
    // 50.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},           {{-90, 0, 0}, {270, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},       {{0, 0, -30}, {0, 0, 330}},
        {{370, 0, 0}, {10, 0, 0}},        {{0, 720, 0}, {0, 0, 0}},
        {{0, 0, 450}, {0, 0, 90}},        {{-45, -45, -45}, {315, 315, 315}},
        {{30, 400, -370}, {30, 40, 350}}, {{10, 20, 30}, {10, 20, 30}},
        {{180, 0, 0}, {0, 180, 180}},  // pitch past 90 reads back as the equivalent form
        {{90, 30, 0}, {90, 30, 0}},    // at the poles roll folds into yaw
        {{90, 30, 20}, {90, 10, 0}},      {{-90, 30, 20}, {270, 50, 0}},
    };
    for (const Case& c : cases) {
        Vector3 e = Quaternion::Euler(c.in).eulerAngles();
        // The trace is attached to any failure in this pass of the loop, so the checks below need
        // no message of their own.
        SCOPED_TRACE(::testing::Message()
                     << "Euler(" << c.in.x << ", " << c.in.y << ", " << c.in.z << ") read (" << e.x
                     << ", " << e.y << ", " << e.z << ")");
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            // The upper bound is strict on purpose: adding 360 to a tiny negative angle rounds to
            // exactly 360 in float, which must be returned as 0.
            EXPECT_LT(e[i], 360.0f);
            // Comparing modulo 360 accepts 359.9999 where 0 is expected; the range itself is
            // checked just above.
            EXPECT_TRUE(SameAngle(e[i], c.out[i], 2e-3f));
        }
    }
}

TEST(Quaternion, EulerAnglesRoundTripOverTheWholeSphere) {
    // The values just beside -90 and 90 probe the change between the ordinary formula and the one
    // for the poles, where yaw and roll are hardest to separate.
    const float pitches[] = {-180, -135,  -90.001f, -90,    -89.99f, -60, -15, 0,  1,
                             45,   89.9f, 90,       90.01f, 120,     180, 270, 359};
    const float others[] = {-170, -90, -33, 0, 12.5f, 90, 135, 180, 300, 725};
    for (float px : pitches)
        for (float y : others)
            for (float z : others) {
                Quaternion q = Quaternion::Euler(px, y, z);
                Vector3 e = q.eulerAngles();
                for (int i = 0; i < 3; ++i) ASSERT_TRUE(e[i] >= 0.0f && e[i] < 360.0f);
                // Past the poles the angles may differ from the input, so the rotation rebuilt
                // from them is what has to match.
                ASSERT_TRUE(SameRotation(Quaternion::Euler(e), q, 0.01))
                    << "Euler(" << px << ", " << y << ", " << z << ")";
                // Away from the poles the angles themselves come back, not just the rotation.
                bool canonical = std::fabs(Mathf::DeltaAngle(0, px)) < 80;
                if (canonical) {
                    ASSERT_TRUE(SameAngle(e.x, px) && SameAngle(e.y, y) && SameAngle(e.z, z))
                        << "Euler(" << px << ", " << y << ", " << z << ") read (" << e.x << ", "
                        << e.y << ", " << e.z << ")";
                }
            }
}

TEST(Quaternion, LookRotationPointsForwardAlongTheDirection) {
    Vector3 e = Quaternion::LookRotation({1, 0, 0}).eulerAngles();
    EXPECT_TRUE(SameAngle(e.x, 0) && SameAngle(e.y, 90) && SameAngle(e.z, 0));
    EXPECT_TRUE(SameAngle(Quaternion::LookRotation(Vector3::back).eulerAngles().y, 180));

    // The directions vary in length to show that input need not be normalised. Straight up and
    // straight down are parallel to the default up vector, so a cross product with it is zero and
    // gives no right axis.
    const Vector3 dirs[] = {{1, 0, 0},  {0, 0, -1},    {-1, -1, 2},   {0, 1, 0},
                            {0, -1, 0}, {3, 1e-4f, 0}, {0, 0.5f, -2}, {0, 0, 7}};
    for (const Vector3& d : dirs) {
        Quaternion q = Quaternion::LookRotation(d);
        EXPECT_TRUE(Near(q * Vector3::forward, d.normalized())) << d.ToString();
        // The result must have unit length, or using it as a rotation would also scale.
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
        // For vertical directions the notion of being level is undefined, so the roll checks skip
        // them.
        if (std::fabs(d.normalized().y) < 0.99f) {
            // No roll: right stays level, up stays on top.
            EXPECT_NEAR(Vector3::Dot(q * Vector3::right, Vector3::up), 0, 1e-5f) << d.ToString();
            EXPECT_GT(Vector3::Dot(q * Vector3::up, Vector3::up), 0) << d.ToString();
        }
    }
    // The second argument sets the roll: the view still faces forward, with its top turned towards
    // right.
    Quaternion rolled = Quaternion::LookRotation(Vector3::forward, Vector3::right);
    EXPECT_TRUE(Near(rolled * Vector3::up, Vector3::right));
    // A zero vector has no direction to look in, and identity is the agreed answer.
    EXPECT_TRUE(
        SameRotation(Quaternion::LookRotation(Vector3::zero), Quaternion::identity(), 1e-4));
}

TEST(Quaternion, FromToRotationMapsDirections) {
    struct Case {
        Vector3 from, to;
    };
    // Opposite vectors have a zero cross product, so an axis at right angles must be picked some
    // other way. Any such axis satisfies this test, which looks only at where the first vector
    // ends up.
    const Case cases[] = {
        {Vector3::right, Vector3::up}, {Vector3::forward, Vector3::back},
        {Vector3::up, Vector3::down},  {Vector3::right, Vector3::left},
        {{1, 2, 3}, {-2, 0.5f, 1}},    {{0, 0, 2}, {0, 0, 5}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(
            Near(Quaternion::FromToRotation(c.from, c.to) * c.from.normalized(), c.to.normalized()))
            << c.from.ToString() << " -> " << c.to.ToString();
    EXPECT_TRUE(SameRotation(Quaternion::FromToRotation(Vector3::zero, Vector3::up),
                             Quaternion::identity(), 1e-4));
}

TEST(Quaternion, SlerpTakesTheShortArcAtConstantSpeed) {
    const Quaternion id = Quaternion::identity();
    const Quaternion yaw90 = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(id, yaw90, 0.5f), Quaternion::Euler(0, 45, 0)));
    // Constant speed means a quarter of the way is exactly 22.5 degrees. A normalised linear blend
    // would give about 21.6, so this case tells the two apart.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(id, yaw90, 0.25f), Quaternion::Euler(0, 22.5f, 0)));
    // The dot product with the negated target is negative. Without flipping one side, the midpoint
    // would lie on the long way round, at a yaw of -135.
    EXPECT_TRUE(
        SameRotation(Quaternion::Slerp(id, Negated(yaw90), 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(id, yaw90, 2), yaw90));
    // Unclamped, the motion carries on at the same speed: twice 90 is 180.
    EXPECT_TRUE(
        SameRotation(Quaternion::SlerpUnclamped(id, yaw90, 2), Quaternion::Euler(0, 180, 0)));
    // By symmetry a normalised linear blend agrees with Slerp at the midpoint, though not in
    // general elsewhere.
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(id, yaw90, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(
        SameRotation(Quaternion::Lerp(id, Negated(yaw90), 0.5f), Quaternion::Euler(0, 45, 0)));
    // Nearly equal rotations take the linear path without dividing by a tiny sine.
    Quaternion close = Quaternion::Euler(0, 0.01f, 0);
    EXPECT_TRUE(
        SameRotation(Quaternion::Slerp(id, close, 0.5f), Quaternion::Euler(0, 0.005f, 0), 1e-3));
}

TEST(Quaternion, AngleBetweenRotations) {
    struct Case {
        Quaternion a, b;
        float degrees;
    };
    // The angle is that of the shorter turn, so a yaw of 270 is 90 away from identity, and a
    // quaternion is 0 away from its negation.
    const Case cases[] = {
        {Quaternion::identity(), Quaternion::Euler(0, 90, 0), 90},
        {Quaternion::identity(), Quaternion::Euler(0, 270, 0), 90},
        {Quaternion::Euler(10, 0, 0), Quaternion::Euler(-10, 0, 0), 20},
        {Quaternion::identity(), Quaternion::Euler(0, 180, 0), 180},
        {Quaternion::Euler(20, 30, 40), Negated(Quaternion::Euler(20, 30, 40)), 0},
    };
    for (const Case& c : cases) EXPECT_NEAR(Quaternion::Angle(c.a, c.b), c.degrees, 1e-2f);
}

TEST(Quaternion, RotateTowardsStepsWithoutPassingTheTarget) {
    const Quaternion id = Quaternion::identity();
    const Quaternion yaw90 = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(
        SameRotation(Quaternion::RotateTowards(id, yaw90, 30), Quaternion::Euler(0, 30, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(id, yaw90, 200), yaw90, 1e-4));
    Quaternion same = Quaternion::RotateTowards(yaw90, yaw90, 5);
    // Components are compared exactly: at a gap of zero the target must come back untouched, with
    // no division by the angle.
    EXPECT_TRUE(same.x == yaw90.x && same.y == yaw90.y && same.z == yaw90.z && same.w == yaw90.w);
    Quaternion q = id;
    // Nine steps cover the 90 degrees; the tenth shows that the rotation then stays put and does
    // not go past.
    for (int i = 0; i < 10; ++i) q = Quaternion::RotateTowards(q, yaw90, 10);
    EXPECT_TRUE(SameRotation(q, yaw90, 1e-3));
}

TEST(Quaternion, InverseUndoesTheRotation) {
    Quaternion q = Quaternion::Euler(33, -120, 75);
    const Vector3 v(1, -2, 0.5f);
    // A rotation followed by its inverse must cancel, here as a product and below on a vector.
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity(), 1e-3));
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * v), v));
}

TEST(Quaternion, AngleAxisRoundTripsThroughToAngleAxis) {
    float angle = 0;
    Vector3 axis;
    // The axis goes in unnormalised and is expected back with unit length.
    Quaternion::AngleAxis(120, {1, 1, 0}).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 120, 1e-3f);
    EXPECT_TRUE(Near(axis, Vector3(1, 1, 0).normalized()));
    Quaternion::identity().ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0);
    // Identity has no axis of its own, but callers still receive a usable unit vector and not
    // zero.
    EXPECT_NEAR(axis.magnitude(), 1, 1e-6f);
    EXPECT_TRUE(
        SameRotation(Quaternion::AngleAxis(45, Vector3::zero), Quaternion::identity(), 1e-4));
}

TEST(Quaternion, EqualityComparesRotationsNotSigns) {
    Quaternion q = Quaternion::Euler(20, 30, 40);
    EXPECT_TRUE(q == Negated(q));
    // The dot product of two unit quaternions is the cosine of half the angle between them. It
    // falls short of 1 by about 4e-7 at 0.1 degrees and 1.5e-6 at 0.2, so the tolerance lies
    // between the two.
    EXPECT_TRUE(Quaternion::identity() == Quaternion::Euler(0, 0.1f, 0));
    EXPECT_TRUE(Quaternion::identity() != Quaternion::Euler(0, 0.2f, 0));
    EXPECT_TRUE(Quaternion() == Quaternion::identity());
    // A zero quaternion cannot be scaled to unit length and becomes identity.
    EXPECT_TRUE(SameRotation(Quaternion(0, 0, 0, 0).normalized(), Quaternion::identity(), 1e-4));
    // Halving gives (0, 1, 0, 0), a half turn about up.
    EXPECT_TRUE(SameRotation(Quaternion(0, 2, 0, 0).normalized(), Quaternion::Euler(0, 180, 0)));
}

}  // namespace
}  // namespace sg

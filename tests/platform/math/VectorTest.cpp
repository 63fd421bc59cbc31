/*
 * Covers the two, three and four component vectors: tolerant equality, lengths, angles,
 * projections, stepping towards a target and the conversions between the types. Most checks go
 * through Near, whose fixed tolerance does not depend on the vectors' own ==. Vector2 results can
 * be handed to it as well, because they convert implicitly to Vector3 with a z of 0. Many cases
 * look at zero or opposite vectors, where a plain formula would divide by zero.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "MathTestUtil.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace sg {
namespace {

using sgtest::Near;

static_assert(std::is_trivially_copyable_v<Vector2>);
static_assert(std::is_trivially_copyable_v<Vector3>);
static_assert(std::is_trivially_copyable_v<Vector4>);
// With no padding, an array of Vector3 is a tight run of floats.
static_assert(sizeof(Vector3) == 3 * sizeof(float));

TEST(Vector3, EqualityIsApproximateAtAboutOneHundredThousandth) {
    // A difference of one millionth counts as equal and one of a ten-thousandth does not, so code
    // must not rely on == to notice tiny moves.
    EXPECT_TRUE(Vector3(1, 0, 0) == Vector3(1.000001f, 0, 0));
    EXPECT_FALSE(Vector3(1, 0, 0) == Vector3(1.0001f, 0, 0));
    EXPECT_TRUE(Vector3(1, 0, 0) != Vector3(1.0001f, 0, 0));
    EXPECT_TRUE(Vector2(0, 5) == Vector2(0, 5.000001f));
    EXPECT_FALSE(Vector2(0, 5) == Vector2(0, 5.001f));
}

TEST(Vector3, AxesFollowTheLeftHandedConvention) {
    // EXPECT_EQ goes through the tolerant ==, which also makes 0 and -0 equal in the negated axes
    // below.
    EXPECT_EQ(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward);
    EXPECT_EQ(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right);
    EXPECT_EQ(-Vector3::forward, Vector3::back);
    EXPECT_EQ(Vector3::left + Vector3::right, Vector3::zero);
}

TEST(Vector3, NormalizeDropsTinyVectorsToZero) {
    EXPECT_TRUE(Near(Vector3(3, 4, 0).normalized(), {0.6f, 0.8f, 0}));
    EXPECT_FLOAT_EQ(Vector3(3, 4, 12).magnitude(), 13);
    EXPECT_FLOAT_EQ(Vector3(3, 4, 12).sqrMagnitude(), 169);
    Vector3 tiny(1e-6f, 0, 0);
    tiny.Normalize();
    // A length of 1e-6 is below the cutoff and gives zero, where dividing would blow noise up to a
    // full unit vector. The 2e-5 case below is above the cutoff and normalises as usual.
    EXPECT_EQ(tiny.x, 0.0f);
    EXPECT_EQ(Vector2(0, 1e-6f).normalized().y, 0.0f);
    EXPECT_TRUE(Near(Vector3(2e-5f, 0, 0).normalized(), Vector3::right));
}

TEST(Vector3, AngleIsUnsignedDegreesAndZeroForZeroVectors) {
    struct Case {
        Vector3 from, to;
        float degrees;
    };
    // Lengths do not affect the angle, as the 5 and 0.1 pair shows. A zero vector has no direction
    // and reports 0 instead of NaN.
    const Case cases[] = {
        {Vector3::right, Vector3::up, 90},   {Vector3::right, Vector3::left, 180},
        {Vector3::right, Vector3::right, 0}, {{1, 1, 0}, Vector3::right, 45},
        {Vector3::zero, Vector3::up, 0},     {{5, 0, 0}, {0, 0, -0.1f}, 90},
        {{1, 0, 0}, {1, 1, 1}, 54.735610f},
    };
    for (const Case& c : cases) EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.degrees, 1e-3f);
    EXPECT_NEAR(Vector2::Angle({1, 0}, {0, -1}), 90, 1e-4f);
}

TEST(Vector3, SignedAngleIsPositiveForTurnsThatEulerYawMakes) {
    // The sign is taken about the given axis and agrees with a positive yaw, which also turns
    // forward to right.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::left, Vector3::up), -90, 1e-4f);
    // In two dimensions there is no axis to pass; turning from +x to +y is positive.
    EXPECT_NEAR(Vector2::SignedAngle({1, 0}, {0, 1}), 90, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle({1, 0}, {0, -1}), -90, 1e-4f);
}

TEST(Vector3, MoveTowardsNeverOvershoots) {
    struct Case {
        Vector3 current, target;
        float delta;
        Vector3 expected;
    };
    // The target (0, 3, 4) is exactly 5 away, so the step equals the distance. A negative delta
    // backs away, and the last case is already at its target with no distance to divide by.
    const Case cases[] = {
        {{0, 0, 0}, {10, 0, 0}, 3, {3, 0, 0}}, {{0, 0, 0}, {10, 0, 0}, 20, {10, 0, 0}},
        {{0, 0, 0}, {0, 3, 4}, 5, {0, 3, 4}},  {{0, 0, 0}, {10, 0, 0}, -3, {-3, 0, 0}},
        {{1, 1, 1}, {1, 1, 1}, 0, {1, 1, 1}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Near(Vector3::MoveTowards(c.current, c.target, c.delta), c.expected));
    EXPECT_TRUE(Near(Vector2::MoveTowards({0, 0}, {0, 10}, 4), {0, 4, 0}));
}

TEST(Vector3, ProjectionsAndReflection) {
    // The vector projected onto need not be normalised: 15 / 25 of (0, 5, 0) gives a y of 3.
    EXPECT_TRUE(Near(Vector3::Project({2, 3, 4}, {0, 5, 0}), {0, 3, 0}));
    EXPECT_TRUE(Near(Vector3::Project({2, 3, 4}, Vector3::zero), Vector3::zero));
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane({1, 1, 0}, Vector3::up), {1, 0, 0}));
    // Reflection takes away twice the part along the normal: that part is -1, so 2 is added to y.
    EXPECT_TRUE(Near(Vector3::Reflect({1, -1, 0}, Vector3::up), {1, 1, 0}));
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({3, 4, 0}, 1), {0.6f, 0.8f, 0}));
    // A vector of length 0.5 is already under the limit and must not be stretched to it.
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({0.3f, 0.4f, 0}, 1), {0.3f, 0.4f, 0}));
    EXPECT_TRUE(Near(Vector3::Scale({1, 2, 3}, {4, 5, 6}), {4, 10, 18}));
    EXPECT_TRUE(Near(Vector3::Min({1, 5, 3}, {4, 2, 6}), {1, 2, 3}));
    EXPECT_TRUE(Near(Vector3::Max({1, 5, 3}, {4, 2, 6}), {4, 5, 6}));
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 2, 3}, {4, 6, 3}), 5);
}

TEST(Vector3, LerpClampsAndUnclampedExtrapolates) {
    EXPECT_TRUE(Near(Vector3::Lerp({0, 0, 0}, {10, 20, 30}, 0.5f), {5, 10, 15}));
    EXPECT_TRUE(Near(Vector3::Lerp({0, 0, 0}, {10, 20, 30}, 2), {10, 20, 30}));
    EXPECT_TRUE(Near(Vector3::LerpUnclamped({0, 0, 0}, {10, 20, 30}, -1), {-10, -20, -30}));
}

TEST(Vector3, RotateTowardsTurnsAndResizesByLimitedSteps) {
    // Angle and length have separate limits: the direction turns 30 of the 90 degrees, and the
    // length grows by 0.5 from 1 towards 3.
    Vector3 r =
        Vector3::RotateTowards(Vector3::forward, Vector3::right * 3, 30 * Mathf::Deg2Rad, 0.5f);
    EXPECT_NEAR(Vector3::Angle(r, Vector3::forward), 30, 1e-3f);
    EXPECT_NEAR(Vector3::Angle(r, Vector3::right), 60, 1e-3f);
    EXPECT_NEAR(r.magnitude(), 1.5f, 1e-5f);
    // Large limits land exactly on the target, including from the opposite direction.
    EXPECT_TRUE(
        Near(Vector3::RotateTowards(Vector3::forward, Vector3::right * 3, 10, 10), {3, 0, 0}));
    // Opposite vectors define no single plane to turn in, so only the angle from the start is
    // checked, not the side taken.
    Vector3 half = Vector3::RotateTowards(Vector3::forward, Vector3::back, 90 * Mathf::Deg2Rad, 0);
    EXPECT_NEAR(Vector3::Angle(half, Vector3::forward), 90, 1e-3f);
    // Halfway, the direction is at 45 degrees and the length is midway between 1 and 3.
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3::forward, Vector3::right * 3, 0.5f),
                     Vector3(1, 0, 1).normalized() * 2));
}

TEST(Vector3, SmoothDampSettlesOnTarget) {
    Vector3 pos, vel;
    const Vector3 target(4, -2, 8);
    for (int i = 0; i < 600; ++i)
        pos = Vector3::SmoothDamp(pos, target, vel, 0.25f, Mathf::Infinity, 1.0f / 60);
    // vel is carried from step to step, so it has to die away together with the remaining
    // distance.
    EXPECT_TRUE(Near(pos, target, 1e-3f));
    EXPECT_LT(vel.magnitude(), 1e-2f);
    Vector2 p2, v2;
    for (int i = 0; i < 600; ++i)
        p2 = Vector2::SmoothDamp(p2, {3, 1}, v2, 0.25f, Mathf::Infinity, 1.0f / 60);
    EXPECT_NEAR(p2.x, 3, 1e-3f);
    EXPECT_NEAR(p2.y, 1, 1e-3f);
}

TEST(Vector3, ConvertsToAndFromVector2AndIndexes) {
    // These conversions are implicit: widening fills z with 0, and narrowing drops it without
    // notice.
    Vector3 v = Vector2(1, 2);
    EXPECT_EQ(v.z, 0.0f);
    Vector2 w = Vector3(4, 5, 6);
    EXPECT_EQ(w.x, 4.0f);
    EXPECT_EQ(w.y, 5.0f);
    Vector3 u(7, 8, 9);
    u[1] = 1;
    EXPECT_EQ(u[0] + u[1] + u[2], 17.0f);
    // Indexing is bounds-checked and throws rather than reading past z.
    EXPECT_THROW(u[3], std::out_of_range);
    Vector4 h = Vector3(1, 2, 3);
    // The w is 0, so a matrix treats the result as a direction and ignores its translation; a
    // point needs its w of 1 set explicitly.
    EXPECT_EQ(h.w, 0.0f);
    EXPECT_FLOAT_EQ(Vector4::Dot({1, 2, 3, 4}, {1, 1, 1, 1}), 10);
}

}  // namespace
}  // namespace sg

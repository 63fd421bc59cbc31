/*
 * Pins down the scalar math helpers, mostly with tables of inputs and hand-worked results that
 * concentrate on boundaries: half turns, exact multiples of a length, rounding ties and values
 * outside the int range. SmoothDamp and PerlinNoise are checked by properties instead, such as
 * arriving without overshoot, staying finite and staying within 0 to 1. The tests share no state
 * and can run in any order.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <set>

#include "platform/math/Mathf.h"

namespace sg {
namespace {

TEST(Mathf, DeltaAngleIsShortestSignedDifference) {
    struct Case {
        float current, target, expected;
    };
    // Results lie in (-180, 180], so targets of 180 and -180 both give +180. From 10 to 350 the
    // raw difference is 340, which wraps to -20.
    const Case cases[] = {
        {10, 350, -20}, {350, 10, 20},  {0, 180, 180}, {0, -180, 180},     {0, 190, -170},
        {720, 0, 0},    {-90, 90, 180}, {45, 45, 0},   {0, 1080 + 30, 30},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.expected, 1e-4f)
            << c.current << " -> " << c.target;
}

TEST(Mathf, RepeatAndPingPongWrap) {
    struct Case {
        float t, length, repeat, pingPong;
    };
    // Repeat stays in [0, length), so 3 wraps to 0, while PingPong peaks there at 3. PingPong has
    // a period of twice the length: -1 becomes 5 within a period of 6, and 3 - |5 - 3| gives 1.
    const Case cases[] = {
        {0, 3, 0, 0}, {1, 3, 1, 1},  {3, 3, 0, 3},  {4, 3, 1, 2},          {6, 3, 0, 0},
        {7, 3, 1, 1}, {-1, 3, 2, 1}, {-4, 3, 2, 2}, {7.5f, 3, 1.5f, 1.5f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeat, 1e-5f) << "Repeat " << c.t;
        EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.pingPong, 1e-5f) << "PingPong " << c.t;
    }
    // A zero length has nowhere to wrap to.
    EXPECT_EQ(Mathf::Repeat(5.0f, 0.0f), 0.0f);
    EXPECT_EQ(Mathf::PingPong(5.0f, 0.0f), 0.0f);
}

TEST(Mathf, RoundHalvesToEven) {
    struct Case {
        float in, out;
    };
    // The last two inputs catch rounding done as floor(x + 0.5) in float. 0.49999997f + 0.5f
    // rounds up to 1, and 8388609 is so large that floats there are 1 apart, so adding a half
    // would move it to 8388610.
    const Case cases[] = {
        {0.5f, 0},   {1.5f, 2}, {2.5f, 2}, {3.5f, 4},   {-0.5f, 0},       {-1.5f, -2},
        {-2.5f, -2}, {2.4f, 2}, {2.6f, 3}, {-2.6f, -3}, {0.49999997f, 0}, {8388609.0f, 8388609.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::Round(c.in), c.out) << c.in;
        EXPECT_EQ(Mathf::RoundToInt(c.in), static_cast<int>(c.out)) << c.in;
    }
}

TEST(Mathf, ToIntConversionsSaturateInsteadOfOverflowing) {
    EXPECT_EQ(Mathf::FloorToInt(-1.5f), -2);
    EXPECT_EQ(Mathf::CeilToInt(-1.5f), -1);
    // Converting an out-of-range float or a NaN to int is undefined in C++, so the limits and the
    // zero for NaN must be chosen before the cast.
    EXPECT_EQ(Mathf::FloorToInt(1e20f), INT_MAX);
    EXPECT_EQ(Mathf::CeilToInt(-1e20f), INT_MIN);
    EXPECT_EQ(Mathf::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(Mathf::Abs(INT_MIN), INT_MIN);  // wraps, as 32-bit ints do
}

TEST(Mathf, SignTreatsZeroAsPositive) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // Negative zero compares equal to zero, so the result must come from a comparison and not from
    // the sign bit.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(3.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.001f), -1.0f);
}

TEST(Mathf, MoveTowardsStopsAtTargetAndNegativeDeltaRetreats) {
    struct Case {
        float current, target, delta, expected;
    };
    // A negative delta moves away from the target, so 0 heading for 10 by -3 ends at -3. A delta
    // larger than the gap ends on the target itself.
    const Case cases[] = {
        {0, 10, 3, 3}, {0, 10, 20, 10}, {10, 0, 3, 7}, {0, 10, -3, -3}, {5, 5, 1, 5},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Mathf::MoveTowards(c.current, c.target, c.delta), c.expected);
}

TEST(Mathf, MoveTowardsAngleWrapsAndReturnsTheTargetWhenReached) {
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355);
    // 350 lies 20 degrees behind 10, so a step of 5 goes down to 5 and not up to 15.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(10, 350, 5), 5);
    // The step of 30 exceeds the 20 degree gap, so the target comes back as it was given, 10 and
    // not 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 30), 10);
}

TEST(Mathf, LerpFamily) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, 0.5f), 3);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, 2), 4);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, -1), 2);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2, 4, 2), 6);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 4, 9), 1);
    // An empty range has no fraction to compute; the answer is 0 instead of the NaN that 0 / 0
    // would give.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(3, 3, 3), 0);
    // Goes the short way round and is not wrapped.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5);
    // The curve is 3t^2 - 2t^3: at 0.25 that is 0.1875 - 0.03125 = 0.15625, times 10.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 3), 10);
}

TEST(Mathf, ClampTestsMinFirst) {
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-5, 0, 3), 0);
    // With the bounds reversed, 5 is below the minimum of 10 and 10 is returned; the maximum is
    // not applied afterwards.
    EXPECT_EQ(Mathf::Clamp(5.0f, 10.0f, 0.0f), 10.0f);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
}

TEST(Mathf, ApproximatelyScalesWithMagnitude) {
    struct Case {
        float a, b;
        bool equal;
    };
    // The tolerance grows with the operands: near 1e6 a gap of 0.5 passes and 2 fails, while
    // beside zero even 1e-40 counts as different.
    const Case cases[] = {
        {1.0f, 1.0000001f, true}, {1.0f, 1.00001f, false},   {0.0f, 1e-45f, true},
        {0.0f, 1e-40f, false},    {1e6f, 1e6f + 0.5f, true}, {1e6f, 1e6f + 2.0f, false},
        {-1.0f, 1.0f, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.equal) << c.a << " " << c.b;
}

TEST(Mathf, SmoothDampArrivesWithoutOvershoot) {
    float value = 0, velocity = 0;
    float highest = 0;
    for (int i = 0; i < 600; ++i) {
        // velocity is passed by reference and carries the motion from one step to the next, so the
        // caller must keep it. The 600 steps cover 10 seconds, over 30 times the smooth time.
        value = Mathf::SmoothDamp(value, 10, velocity, 0.3f, Mathf::Infinity, 1.0f / 60);
        highest = Mathf::Max(highest, value);
    }
    EXPECT_NEAR(value, 10, 1e-3f);
    EXPECT_LE(highest, 10.0f);

    // maxSpeed caps the distance the spring pulls from at maxSpeed * smoothTime.
    value = 0, velocity = 0;
    // The cap here is 1 * 1 = 1 against a distance of 100, so the step should be about a hundredth
    // of the free one. Asserting under a fiftieth leaves room for rounding.
    float firstStep = Mathf::SmoothDamp(value, 100, velocity, 1.0f, 1.0f, 0.1f);
    float freeVelocity = 0;
    float freeStep = Mathf::SmoothDamp(0, 100, freeVelocity, 1.0f, Mathf::Infinity, 0.1f);
    EXPECT_GT(firstStep, 0.0f);
    EXPECT_LT(firstStep, freeStep / 50);
}

TEST(Mathf, SmoothDampWithZeroDeltaTimeStaysFinite) {
    float velocity = 2;
    EXPECT_EQ(Mathf::SmoothDamp(3, 7, velocity, 0.5f, Mathf::Infinity, 0), 3);
    EXPECT_EQ(velocity, 2);
    velocity = 0;
    // Already at the target with no time passing, a velocity worked out as distance over time
    // would be 0 / 0.
    EXPECT_EQ(Mathf::SmoothDamp(7, 7, velocity, 0.5f, Mathf::Infinity, 0), 7);
    EXPECT_TRUE(std::isfinite(velocity));
}

TEST(Mathf, PerlinNoiseIsDeterministicSmoothAndInUnitRange) {
    // Starting the bounds crossed over lets the samples pull each one into place.
    float lo = 1, hi = 0;
    for (int i = 0; i < 200; ++i)
        for (int j = 0; j < 200; ++j) {
            // The steps are not whole fractions of a cell, so samples fall at varied places inside
            // cells, on negative x too.
            float x = i * 0.137f - 7, y = j * 0.071f + 3;
            float n = Mathf::PerlinNoise(x, y);
            lo = Mathf::Min(lo, n), hi = Mathf::Max(hi, n);
            ASSERT_EQ(n, Mathf::PerlinNoise(x, y));
            // A jump at a cell border would show up as a large change over this tiny step.
            ASSERT_LT(std::fabs(Mathf::PerlinNoise(x + 1e-3f, y) - n), 0.01f) << x << " " << y;
        }
    EXPECT_GE(lo, 0.0f);
    EXPECT_LE(hi, 1.0f);
    EXPECT_GT(hi - lo, 0.5f);  // it actually varies
    // Gradient noise vanishes at whole-number lattice points, and zero is mapped to the middle of
    // the range.
    EXPECT_FLOAT_EQ(Mathf::PerlinNoise(3, 4), 0.5f);
    // Cells differ from each other: the lattice is shuffled, not repeating.
    std::set<float> samples;
    // Each sample has the same place within its cell, so differences come from the lattice alone.
    // Some cells may still agree, hence five distinct values out of ten.
    for (int i = 0; i < 10; ++i) samples.insert(Mathf::PerlinNoise(i + 0.3f, 0.7f));
    EXPECT_GE(samples.size(), 5u);
    // Far and non-finite coordinates stay in range rather than overflowing the lattice index.
    float far = Mathf::PerlinNoise(3e9f + 0.5f, -1e30f);
    EXPECT_TRUE(far >= 0.0f && far <= 1.0f);
    // Infinity has no cell or fraction, so the middle value is expected.
    EXPECT_EQ(Mathf::PerlinNoise(std::numeric_limits<float>::infinity(), 0), 0.5f);
}

}  // namespace
}  // namespace sg

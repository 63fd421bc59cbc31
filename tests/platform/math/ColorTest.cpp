/*
 * Checks colour constants, blending and component arithmetic, including where values are clamped
 * and how exact equality is.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "MathTestUtil.h"
#include "platform/math/Color.h"

namespace sg {
namespace {

// Allows colours to be copied as raw bytes; a hand-written copy constructor or a virtual method
// would break the build here.
static_assert(std::is_trivially_copyable_v<Color>);

TEST(Color, ThreeComponentConstructorIsOpaque) {
    EXPECT_EQ(Color(0.2f, 0.4f, 0.6f).a, 1.0f);
    EXPECT_EQ(Color::clear.a, 0.0f);
    EXPECT_EQ(Color::yellow, Color(1, 0.92f, 0.016f, 1));
    EXPECT_EQ(Color::gray, Color::grey);
}

TEST(Color, LerpClampsUnlessUnclamped) {
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 0.5f), Color::gray);
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 2), Color::white);
    EXPECT_EQ(Color::Lerp(Color::white, Color::clear, -1), Color::white);
    // At t = 2 black to white gives 0 + 1 * 2 = 2 per channel, while alpha stays 1 because both
    // ends have it.
    EXPECT_EQ(Color::LerpUnclamped(Color::black, Color::white, 2), Color(2, 2, 2, 1));
    // A fade done in many small steps still lands on its end colour.
    Color c = Color::white;
    // 0.1f is inexact, so rounding can leave a tiny remainder; == has to absorb it.
    for (int i = 0; i < 10; ++i) c -= Color(0.1f, 0.1f, 0.1f, 0.1f);
    EXPECT_EQ(c, Color::clear);
}

TEST(Color, ArithmeticIsComponentWise) {
    EXPECT_EQ(Color(0.5f, 1, 0.25f, 1) * Color(0.5f, 0.5f, 4, 0.5f), Color(0.25f, 0.5f, 1, 0.5f));
    // Alpha is added too and not clamped: 1 + 1 = 2.
    EXPECT_EQ(Color::red + Color::blue, Color(1, 0, 1, 2));
    EXPECT_EQ(Color::white * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color::white / 4, Color(0.25f, 0.25f, 0.25f, 0.25f));
    EXPECT_EQ(Color::white - Color::red, Color(0, 1, 1, 0));
    // The tolerance of == must stay below 0.001.
    EXPECT_NE(Color::red, Color(0.999f, 0, 0, 1));
    Color m = Color::magenta;
    // Index 1 is green, and writing through it changes the field.
    m[1] = 0.5f;
    EXPECT_EQ(m.g, 0.5f);
    EXPECT_THROW(m[4], std::out_of_range);
}

}  // namespace
}  // namespace sg

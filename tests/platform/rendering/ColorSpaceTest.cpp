// Linear and gamma encodings of colour channels (the sRGB transfer function).
#include <gtest/gtest.h>

#include "platform/rendering/ColorSpace.h"

namespace sg {
namespace {

TEST(ColorSpaceTest, LinearToGammaFollowsTheSrgbCurveOnBothSegments) {
    struct Case {
        float linear;
        float gamma;
    };
    const Case cases[] = {
        {0.0f, 0.0f},           {0.002f, 0.02584f},                    // linear segment: 12.92 x
        {0.0031308f, 0.04045f},                                        // where the segments meet
        {0.01f, 0.09985f},      {0.18f, 0.46135f},                     // mid grey
        {0.5f, 0.73536f},       {1.0f, 1.0f},       {2.0f, 1.35326f},  // HDR follows the curve
        {-0.1f, -1.292f},  // below 0: the linear segment
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(LinearToGammaSpace(c.linear), c.gamma, 1e-4f) << c.linear;
        if (c.linear >= 0) {
            EXPECT_NEAR(GammaToLinearSpace(c.gamma), c.linear, 1e-4f) << c.linear;
        }
    }
}

TEST(ColorSpaceTest, ColourConversionLeavesAlphaAlone) {
    Color g = LinearToGamma(Color(0.5f, 0.18f, 0, 0.5f));
    EXPECT_NEAR(g.r, 0.73536f, 1e-4f);
    EXPECT_NEAR(g.g, 0.46135f, 1e-4f);
    EXPECT_EQ(g.b, 0.0f);
    EXPECT_EQ(g.a, 0.5f);
    Color back = GammaToLinear(g);
    EXPECT_NEAR(back.r, 0.5f, 1e-4f);
    EXPECT_EQ(back.a, 0.5f);
}

}  // namespace
}  // namespace sg

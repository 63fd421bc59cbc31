/*
 * Converts colours between linear and sRGB-encoded channels, one channel at a time, by two scalar
 * curves that undo each other. Their thresholds meet: 12.92 * 0.0031308 is about 0.04045, so a
 * value uses the same segment both ways.
 */
#include "platform/rendering/ColorSpace.h"

#include <cmath>

namespace sg {

float LinearToGammaSpace(float linear) {
    // The linear segment also keeps negative input away from std::pow, which gives NaN for a
    // negative base with a fractional exponent.
    if (linear <= 0.0031308f) return 12.92f * linear;
    return 1.055f * std::pow(linear, 1.0f / 2.4f) - 0.055f;
}

float GammaToLinearSpace(float gamma) {
    if (gamma <= 0.04045f) return gamma / 12.92f;
    return std::pow((gamma + 0.055f) / 1.055f, 2.4f);
}

Color LinearToGamma(const Color& c) {
    return {LinearToGammaSpace(c.r), LinearToGammaSpace(c.g), LinearToGammaSpace(c.b), c.a};
}

Color GammaToLinear(const Color& c) {
    return {GammaToLinearSpace(c.r), GammaToLinearSpace(c.g), GammaToLinearSpace(c.b), c.a};
}

}  // namespace sg

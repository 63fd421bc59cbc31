#pragma once
// Colour-space conversion of colour channels by the sRGB transfer function. Lights and
// materials hold linear values; a value written into an emission colour that the shader reads
// as gamma-encoded goes through LinearToGammaSpace first.
#include "platform/math/Color.h"

namespace sg {

// The sRGB encoding of a linear channel: 12.92 x up to 0.0031308, 1.055 x^(1/2.4) - 0.055
// above. Values above 1 (HDR) follow the same curve; 0 and below use the linear segment.
float LinearToGammaSpace(float linear);
// The inverse: the linear value of an sRGB-encoded channel.
float GammaToLinearSpace(float gamma);

// Red, green and blue converted; alpha is not a colour channel and stays as it is.
Color LinearToGamma(const Color& linear);
Color GammaToLinear(const Color& gamma);

}  // namespace sg

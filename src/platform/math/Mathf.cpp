#include "platform/math/Mathf.h"

#include <array>

namespace sg {

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Polynomial fit of exp(-x), good over the range a frame step covers.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Arrived or passed the target: stop there, at rest.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        currentVelocity = 0.0f;
    }
    return output;
}

namespace {

// A fixed shuffle of 0..255 (doubled so lookups need no wrap), made at compile time from a
// constant seed so the noise is the same on every platform and run.
constexpr std::array<std::uint8_t, 512> MakePermutation() {
    std::array<std::uint8_t, 256> p{};
    for (int i = 0; i < 256; ++i) p[static_cast<size_t>(i)] = static_cast<std::uint8_t>(i);
    std::uint32_t state = 0x9E3779B9u;
    for (int i = 255; i > 0; --i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        auto j = static_cast<size_t>(state % static_cast<std::uint32_t>(i + 1));
        std::uint8_t tmp = p[static_cast<size_t>(i)];
        p[static_cast<size_t>(i)] = p[j];
        p[j] = tmp;
    }
    std::array<std::uint8_t, 512> doubled{};
    for (size_t i = 0; i < 512; ++i) doubled[i] = p[i & 255];
    return doubled;
}

constexpr std::array<std::uint8_t, 512> kPerm = MakePermutation();

float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// Eight gradients: the diagonals and the axes. With these the raw noise stays within [-1, 1].
float Gradient(int hash, float x, float y) {
    switch (hash & 7) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x;
        case 5:
            return -x;
        case 6:
            return y;
        default:
            return -y;
    }
}

// Lattice cell index modulo 256, safe for any finite float (no int overflow).
int Cell(double floored) {
    double wrapped = floored - 256.0 * std::floor(floored / 256.0);
    int cell = static_cast<int>(wrapped);
    return cell & 255;
}

}  // namespace

float Mathf::PerlinNoise(float x, float y) {
    if (!std::isfinite(x)) x = 0.0f;
    if (!std::isfinite(y)) y = 0.0f;
    double fx = std::floor(static_cast<double>(x));
    double fy = std::floor(static_cast<double>(y));
    int xi = Cell(fx);
    int yi = Cell(fy);
    auto xf = static_cast<float>(static_cast<double>(x) - fx);
    auto yf = static_cast<float>(static_cast<double>(y) - fy);
    float u = Fade(xf);
    float v = Fade(yf);

    auto at = [](int i) { return static_cast<int>(kPerm[static_cast<size_t>(i)]); };
    int aa = at(at(xi) + yi);
    int ab = at(at(xi) + yi + 1);
    int ba = at(at(xi + 1) + yi);
    int bb = at(at(xi + 1) + yi + 1);

    float bottom = LerpUnclamped(Gradient(aa, xf, yf), Gradient(ba, xf - 1.0f, yf), u);
    float top = LerpUnclamped(Gradient(ab, xf, yf - 1.0f), Gradient(bb, xf - 1.0f, yf - 1.0f), u);
    float n = LerpUnclamped(bottom, top, v);
    return Clamp01((n + 1.0f) * 0.5f);
}

}  // namespace sg

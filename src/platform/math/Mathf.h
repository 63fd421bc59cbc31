#pragma once
// Scalar helpers in float, with the rounding, clamping and angle rules that game code expects.
// Angles are in degrees unless a name says otherwise.
#include <cmath>
#include <cstdint>
#include <limits>

namespace sg {

namespace detail {
// Float to int without undefined behaviour: NaN reads as 0, out-of-range values saturate.
inline int SaturatingToInt(float f) {
    if (!(f == f)) return 0;
    if (f >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (f < -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(f);
}
}  // namespace detail

struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // Smallest positive (denormal) float; Approximately scales it, so it must not be flushed.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    // --- integers ---
    // a + b with the 32-bit wrap-around of two's complement (signed overflow is undefined in C++).
    static constexpr int WrappingAdd(int a, int b) {
        return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
    }

    // --- clamping and interpolation ---
    // min is tested first, so a reversed range yields min.
    static constexpr float Clamp(float value, float min, float max) {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
    static constexpr int Clamp(int value, int min, int max) {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // 0 when a == b, so callers never divide by zero.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    // Never passes the target; a negative maxDelta moves away from it.
    static float MoveTowards(float current, float target, float maxDelta) {
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }
    static float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    // Critically damped spring towards target. currentVelocity carries between calls.
    // A zero deltaTime leaves the value where it is (and never produces NaN).
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);

    // --- angles (degrees) ---
    // Shortest difference from current to target, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return delta;
    }
    // Like MoveTowards but wraps at 360; returns target itself once within reach.
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        float delta = DeltaAngle(current, target);
        if (-maxDelta < delta && delta < maxDelta) return target;
        return MoveTowards(current, current + delta, maxDelta);
    }
    // The result is current + a fraction of the shortest delta, so it is not wrapped into [0, 360).
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

    // --- comparison ---
    static bool Approximately(float a, float b) {
        float largest = Max(std::fabs(a), std::fabs(b));
        return std::fabs(b - a) < Max(1e-6f * largest, Epsilon * 8.0f);
    }

    // --- wrapping ---
    // t wrapped into [0, length]. A zero length yields 0 instead of NaN.
    static float Repeat(float t, float length) {
        if (length == 0.0f) return 0.0f;
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    // Goes 0 -> length -> 0 as t grows; symmetric for negative t.
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - std::fabs(t - length);
    }

    // --- basic functions ---
    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
    static float Abs(float f) { return std::fabs(f); }
    // Wraps for INT_MIN (two's complement) instead of overflowing.
    static constexpr int Abs(int v) {
        return v < 0 ? static_cast<int>(0u - static_cast<unsigned>(v)) : v;
    }
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }

    // Halves round to the nearest even integer (2.5 -> 2, 3.5 -> 4), independent of the FPU mode.
    static float Round(float f) {
        float below = std::floor(f);
        float frac = f - below;  // exact for float
        if (frac > 0.5f) return below + 1.0f;
        if (frac < 0.5f) return below;
        return std::fmod(below, 2.0f) == 0.0f ? below : below + 1.0f;
    }
    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }
    // The *ToInt functions saturate out-of-range values and map NaN to 0.
    static int RoundToInt(float f) { return detail::SaturatingToInt(Round(f)); }
    static int FloorToInt(float f) { return detail::SaturatingToInt(std::floor(f)); }
    static int CeilToInt(float f) { return detail::SaturatingToInt(std::ceil(f)); }

    static float Sqrt(float f) { return std::sqrt(f); }
    static float Sin(float rad) { return std::sin(rad); }
    static float Cos(float rad) { return std::cos(rad); }
    static float Tan(float rad) { return std::tan(rad); }
    static float Asin(float f) { return std::asin(f); }
    static float Acos(float f) { return std::acos(f); }
    static float Atan(float f) { return std::atan(f); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Exp(float p) { return std::exp(p); }
    static float Log(float f) { return std::log(f); }
    static float Log(float f, float base) { return std::log(f) / std::log(base); }
    static float Log10(float f) { return std::log10(f); }

    // Classic gradient noise, deterministic across runs; values lie in [0, 1], 0.5 at integer
    // points. Non-finite coordinates read as 0.
    static float PerlinNoise(float x, float y);
};

}  // namespace sg

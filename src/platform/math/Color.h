/*
 * Holds a four-component float colour with its named constants, interpolation and arithmetic. The
 * operators work on all four components, alpha included, and none of them clamps; only Lerp limits
 * its factor. The compound operators are built on the binary ones, so a change to the arithmetic
 * belongs in the latter. Equality allows a small distance between colours instead of comparing
 * bits.
 */
#pragma once
// Linear RGBA colour, components nominally in [0, 1] (not clamped: HDR and arithmetic may leave
// it).
#include <stdexcept>
#include <string>

#include "platform/math/Mathf.h"
#include "platform/math/Vector4.h"

namespace sg {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    // Alpha defaults to 1, so three components give an opaque colour, whereas Color() has alpha 0
    // and equals clear.
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    // Explicit in both directions, so a vector never turns into a colour, or back, unnoticed in an
    // overload or an argument.
    explicit constexpr Color(const Vector4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    explicit constexpr operator Vector4() const { return {r, g, b, a}; }

    // Only declared here, because Color is still incomplete inside its own body; the constexpr
    // definitions follow the struct.
    static const Color white;
    static const Color black;
    static const Color clear;
    static const Color red;
    static const Color green;
    static const Color blue;
    static const Color yellow;
    static const Color cyan;
    static const Color magenta;
    static const Color gray;
    static const Color grey;

    float& operator[](int i) {
        switch (i) {
            case 0:
                return r;
            case 1:
                return g;
            case 2:
                return b;
            case 3:
                return a;
            default:
                throw std::out_of_range("Color index out of range");
        }
    }
    // Casts const away only to reuse the switch and its range check; the component is read and
    // returned by value, never written.
    float operator[](int i) const { return const_cast<Color&>(*this)[i]; }

    // Alpha is left out, so an opaque black gives 0.
    constexpr float maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }
    std::string ToString() const;

    // A t outside [0, 1] extrapolates: from 0 to 1 with t = 1.5 a component becomes 1.5.
    static constexpr Color LerpUnclamped(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }
    static constexpr Color Lerp(const Color& x, const Color& y, float t) {
        return LerpUnclamped(x, y, Mathf::Clamp01(t));
    }
};

inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
// Not pure (1, 1, 0): green is 0.92 and blue 0.016, so it compares unequal to Color(1, 1, 0).
inline constexpr Color Color::yellow{1.0f, 0.92f, 0.016f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};

// Alpha adds up too: the sum of two opaque colours has alpha 2.
constexpr Color operator+(const Color& x, const Color& y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}
constexpr Color operator-(const Color& x, const Color& y) {
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
}
// Component-wise, as when tinting.
constexpr Color operator*(const Color& x, const Color& y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}
// Scales alpha as well: white * 0.5f is (0.5, 0.5, 0.5, 0.5), which is not gray, whose alpha is 1.
constexpr Color operator*(const Color& c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
constexpr Color operator*(float s, const Color& c) { return c * s; }
constexpr Color operator/(const Color& c, float s) { return {c.r / s, c.g / s, c.b / s, c.a / s}; }
constexpr Color& operator+=(Color& x, const Color& y) { return x = x + y; }
constexpr Color& operator-=(Color& x, const Color& y) { return x = x - y; }
constexpr Color& operator*=(Color& x, const Color& y) { return x = x * y; }
constexpr Color& operator*=(Color& c, float s) { return c = c * s; }
constexpr Color& operator/=(Color& c, float s) { return c = c / s; }

// Approximate, by the same rule as the vectors: a faded value that should have reached
// clear compares equal to it despite rounding.
constexpr bool operator==(const Color& x, const Color& y) {
    float dr = x.r - y.r, dg = x.g - y.g, db = x.b - y.b, da = x.a - y.a;
    // Squared distance against about 1e-10, so colours closer than about 0.00001 are equal. A
    // single component off by 0.000005 gives 2.5e-11 and passes; off by 0.00002 it gives 4e-10 and
    // fails. A NaN component makes the colour unequal even to itself.
    return dr * dr + dg * dg + db * db + da * da < 9.99999944e-11f;
}
constexpr bool operator!=(const Color& x, const Color& y) { return !(x == y); }

}  // namespace sg

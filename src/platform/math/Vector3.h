/*
 * Header-only float vector used as a plain value: the methods here return new vectors, and
 * Normalize, the compound assignments and writes through operator[] change one in place.
 * Normalization, interpolation, projection and angles are built from the same few pieces, chiefly
 * Dot, Cross and the squared length. Near-zero lengths are caught before a division in normalized,
 * MoveTowards, Angle and Project, so those give a defined result for a zero vector. Equality is
 * approximate, and the implicit conversions to and from Vector2 shape which operators may exist.
 */
#pragma once
// 3D vector in the world's left-handed space: +X right, +Y up, +Z forward.
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/math/Mathf.h"
#include "platform/math/Vector2.h"

namespace sg {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // z keeps its member default of 0.
    constexpr Vector3(float x_, float y_) : x(x_), y(y_) {}
    // Conversions with Vector2 are implicit both ways (z is 0, or dropped).
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y) {}
    // Because this is implicit, a Vector3 fits wherever a Vector2 is accepted: (1, 2, 3) arrives
    // there as (1, 2).
    constexpr operator Vector2() const { return {x, y}; }

    // Declared here and defined below the struct, since a constexpr object of this type needs the
    // type to be complete.
    static const Vector3 zero;
    static const Vector3 one;
    static const Vector3 up;
    static const Vector3 down;
    static const Vector3 left;
    static const Vector3 right;
    static const Vector3 forward;
    static const Vector3 back;
    static const Vector3 positiveInfinity;
    static const Vector3 negativeInfinity;

    // Returns a reference into the vector, so v[1] = 5 writes y. An index outside 0 to 2 throws.
    float& operator[](int i) {
        switch (i) {
            case 0:
                return x;
            case 1:
                return y;
            case 2:
                return z;
            default:
                throw std::out_of_range("Vector3 index out of range");
        }
    }
    // Reuses the switch above. The cast does no harm, as the reference is read and returned as a
    // copy, so a const vector is not written.
    float operator[](int i) const { return const_cast<Vector3&>(*this)[i]; }

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    // Vectors shorter than 1e-5 have no usable direction and normalize to zero.
    Vector3 normalized() const {
        // (3, 0, 4) has length 5 and gives (0.6, 0, 0.8). A NaN length fails the comparison too
        // and yields zero.
        float m = magnitude();
        return m > 1e-5f ? Vector3(x / m, y / m, z / m) : Vector3();
    }
    void Normalize() { *this = normalized(); }
    std::string ToString() const;

    constexpr Vector3& operator+=(const Vector3& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(const Vector3& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    // s is a copy, so v /= v.x divides all three components by the original x. It must not be zero
    // if the result is to stay finite.
    constexpr Vector3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }

    static constexpr float Dot(const Vector3& a, const Vector3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    // Order matters: forward with right gives up (0, 1, 0), and swapping the two gives down.
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(const Vector3& a, const Vector3& b) {
        float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
        return std::sqrt(dx * dx + dy * dy + dz * dz);
    }
    // t is not limited: from 0 to 10, t = 1.5 gives 15. At t = 0 the result is a; at t = 1
    // rounding may leave it a hair off b.
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // Never passes the target; a negative maxDistanceDelta moves away from it.
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target,
                               float maxDistanceDelta) {
        float dx = target.x - current.x, dy = target.y - current.y, dz = target.z - current.z;
        float sq = dx * dx + dy * dy + dz * dz;
        // Equal points return early because the division below needs a nonzero length. The sign
        // test is needed since squaring loses the sign: with the target 10 away, -20 squares to
        // 400 and would snap to the target, whereas k = -2 moves 20 away from it.
        if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta))
            return target;
        float k = maxDistanceDelta / std::sqrt(sq);
        return {current.x + dx * k, current.y + dy * k, current.z + dz * k};
    }
    // Unsigned angle in degrees, in [0, 180]; 0 when either vector is zero.
    static float Angle(const Vector3& from, const Vector3& to) {
        // One root of the product of squared lengths replaces two separate roots.
        float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denominator < 1e-15f) return 0.0f;
        // Rounding can push the cosine of near-parallel vectors just past 1 or -1, where acos
        // returns NaN.
        float c = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
        return std::acos(c) * Mathf::Rad2Deg;
    }
    // Angle signed by the turn's direction about axis: positive is clockwise seen from the
    // axis tip (forward to right about up), the same sense as Euler rotations.
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
        // From forward to right the cross product is up, so about up the angle is +90; from right
        // to forward it is -90.
        return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
    }
    // 0 for a (near-)zero normal.
    static Vector3 Project(const Vector3& v, const Vector3& onNormal) {
        // Dividing by the squared length means onNormal need not be unit length: (3, 4, 0) onto
        // (0, 2, 0) has k = 8 / 4 = 2 and gives (0, 4, 0).
        float sq = Dot(onNormal, onNormal);
        if (sq < 1.17549435e-38f) return {};
        float k = Dot(v, onNormal) / sq;
        return {onNormal.x * k, onNormal.y * k, onNormal.z * k};
    }
    // Removes the part along the normal: (3, 4, 0) with normal up leaves (3, 0, 0). With a zero
    // normal Project returns zero, so v comes back unchanged.
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
        Vector3 p = Project(v, planeNormal);
        return {v.x - p.x, v.y - p.y, v.z - p.z};
    }
    // The normal must be unit length, as f is not divided by its squared length. (1, -1, 0)
    // against up has f = 2 and gives (1, 1, 0); a normal pointing the other way gives the same.
    static constexpr Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
        float f = -2.0f * Dot(normal, direction);
        return {f * normal.x + direction.x, f * normal.y + direction.y, f * normal.z + direction.z};
    }
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    // Comparing squares spares the root for vectors already short enough, and a zero vector
    // returns here before the division. (3, 4, 0) limited to 2.5 has k = 0.5 and gives (1.5, 2,
    // 0). maxLength should not be negative, because its square hides the sign.
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
        float sq = v.sqrMagnitude();
        if (sq <= maxLength * maxLength) return v;
        float k = maxLength / std::sqrt(sq);
        return {v.x * k, v.y * k, v.z * k};
    }
    // Works per component, so the result may equal neither input: (1, 5, 0) and (3, 2, 0) give (1,
    // 2, 0).
    static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target,
                              Vector3& currentVelocity, float smoothTime, float maxSpeed,
                              float deltaTime);
    // Turns current's direction towards target's by at most maxRadiansDelta and moves its length
    // by at most maxMagnitudeDelta; neither passes the target.
    static Vector3 RotateTowards(const Vector3& current, const Vector3& target,
                                 float maxRadiansDelta, float maxMagnitudeDelta);
    // Interpolates direction along the arc and length linearly.
    static Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t);
    static Vector3 Slerp(const Vector3& a, const Vector3& b, float t) {
        return SlerpUnclamped(a, b, Mathf::Clamp01(t));
    }
};

// inline lets each source file that includes the header share one definition of these constants.
inline constexpr Vector3 Vector3::zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Vector3::left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3::back{0.0f, 0.0f, -1.0f};
inline constexpr Vector3 Vector3::positiveInfinity{Mathf::Infinity, Mathf::Infinity,
                                                   Mathf::Infinity};
inline constexpr Vector3 Vector3::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity,
                                                   Mathf::NegativeInfinity};

constexpr Vector3 operator+(const Vector3& a, const Vector3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vector3 operator-(const Vector3& a, const Vector3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vector3 operator-(const Vector3& v) { return {-v.x, -v.y, -v.z}; }
constexpr Vector3 operator*(const Vector3& v, float s) { return {v.x * s, v.y * s, v.z * s}; }
constexpr Vector3 operator*(float s, const Vector3& v) { return {v.x * s, v.y * s, v.z * s}; }
constexpr Vector3 operator/(const Vector3& v, float s) { return {v.x / s, v.y / s, v.z / s}; }
// Without these, Vector3 * Vector3 would convert both to Vector2 and silently drop z.
// Use Vector3::Scale for the component-wise product.
Vector3 operator*(const Vector3& a, const Vector3& b) = delete;
Vector3 operator/(const Vector3& a, const Vector3& b) = delete;
// Approximate: equal when the difference is shorter than about 1e-5.
constexpr bool operator==(const Vector3& a, const Vector3& b) {
    // Compares squared lengths to avoid a root. Closeness does not carry over: x values 0,
    // 0.000008 and 0.000016 are equal in neighbouring pairs but not end to end, so this does not
    // suit hash keys. Infinite components subtract to NaN, so positiveInfinity does not equal
    // itself.
    return (a - b).sqrMagnitude() < 9.99999944e-11f;
}
constexpr bool operator!=(const Vector3& a, const Vector3& b) { return !(a == b); }

}  // namespace sg

#pragma once
// Rotation as a unit quaternion. Euler angles are degrees applied Z, then X, then Y (roll, pitch,
// yaw) in the left-handed world: positive X tips forward down, positive Y turns forward right.
// a * b rotates by b first, then by a.
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/math/Mathf.h"
#include "platform/math/Vector3.h"

namespace sg {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;  // identity by default: an all-zero quaternion is no rotation at all

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    float& operator[](int i) {
        switch (i) {
            case 0:
                return x;
            case 1:
                return y;
            case 2:
                return z;
            case 3:
                return w;
            default:
                throw std::out_of_range("Quaternion index out of range");
        }
    }
    float operator[](int i) const { return const_cast<Quaternion&>(*this)[i]; }

    // --- construction ---
    static Quaternion Euler(float xDeg, float yDeg, float zDeg) {
        float hx = xDeg * Mathf::Deg2Rad * 0.5f;
        float hy = yDeg * Mathf::Deg2Rad * 0.5f;
        float hz = zDeg * Mathf::Deg2Rad * 0.5f;
        float sx = std::sin(hx), cx = std::cos(hx);
        float sy = std::sin(hy), cy = std::cos(hy);
        float sz = std::sin(hz), cz = std::cos(hz);
        // qY * qX * qZ, multiplied out.
        return {cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz,
                cy * cx * sz - sy * sx * cz, cy * cx * cz + sy * sx * sz};
    }
    static Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }
    // A zero axis gives identity.
    static Quaternion AngleAxis(float angleDeg, const Vector3& axis) {
        Vector3 n = axis.normalized();
        if (n.sqrMagnitude() == 0.0f) return identity();
        float h = angleDeg * Mathf::Deg2Rad * 0.5f;
        float s = std::sin(h);
        return {n.x * s, n.y * s, n.z * s, std::cos(h)};
    }
    // Rotation whose +Z is forward and whose +Y leans towards up. A zero forward gives identity;
    // an up parallel to forward gives the shortest turn from +Z to forward.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up);
    // Shortest rotation taking the direction of from onto that of to (identity for zero vectors).
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

    // --- reading back ---
    // Each component in [0, 360). At pitch +-90 the roll is reported as 0 and folded into yaw.
    Vector3 eulerAngles() const;
    // Angle in degrees, in [0, 360]; axis is unit length ((1, 0, 0) for no rotation).
    void ToAngleAxis(float& angleDeg, Vector3& axis) const;

    // --- algebra ---
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Conjugate: the inverse of a unit quaternion.
    static constexpr Quaternion Inverse(const Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }
    // A (near-)zero quaternion normalizes to identity.
    static Quaternion Normalize(const Quaternion& q) {
        float m = std::sqrt(Dot(q, q));
        if (m < 1e-30f) return identity();
        return {q.x / m, q.y / m, q.z / m, q.w / m};
    }
    Quaternion normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }
    std::string ToString() const;

    // Degrees between two rotations, in [0, 180]; q and -q are the same rotation.
    static float Angle(const Quaternion& a, const Quaternion& b) {
        float d = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
        return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
    }

    // --- interpolation (all take the shorter way round) ---
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
        return SlerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // Normalised linear blend: cheaper than Slerp, not constant speed.
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
        float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
        float u = 1.0f - t, v = t * sign;
        return Normalize(
            {a.x * u + b.x * v, a.y * u + b.y * v, a.z * u + b.z * v, a.w * u + b.w * v});
    }
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // Turns from towards to by at most maxDegreesDelta, never past it; negative turns away.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to,
                                    float maxDegreesDelta) {
        float angle = Angle(from, to);
        if (angle == 0.0f) return to;
        return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
    }
};

constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Rotates v; q is assumed unit length.
constexpr Vector3 operator*(const Quaternion& q, const Vector3& v) {
    Vector3 u{q.x, q.y, q.z};
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(u, t);
}

// Same rotation within about 0.16 degrees; q and -q compare equal.
inline bool operator==(const Quaternion& a, const Quaternion& b) {
    return std::fabs(Quaternion::Dot(a, b)) > 1.0f - 1e-6f;
}
inline bool operator!=(const Quaternion& a, const Quaternion& b) { return !(a == b); }

}  // namespace sg

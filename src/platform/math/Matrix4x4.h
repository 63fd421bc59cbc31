#pragma once
// 4x4 matrix acting on column vectors (p' = M * p), stored column-major: m[column * 4 + row].
// Conventions match the rest of the math module: left-handed, view space looks down +Z.
#include <string>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace sg {

struct Matrix4x4 {
    float m[16] = {};

    static constexpr Matrix4x4 zero() { return {}; }
    static constexpr Matrix4x4 identity() {
        Matrix4x4 r;
        r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
        return r;
    }

    // Element at (row, column); no range check, indices are 0..3.
    constexpr float& operator()(int row, int column) { return m[column * 4 + row]; }
    constexpr float operator()(int row, int column) const { return m[column * 4 + row]; }

    constexpr Vector4 GetColumn(int i) const {
        return {m[i * 4], m[i * 4 + 1], m[i * 4 + 2], m[i * 4 + 3]};
    }
    constexpr Vector4 GetRow(int i) const { return {m[i], m[4 + i], m[8 + i], m[12 + i]}; }
    constexpr void SetColumn(int i, const Vector4& v) {
        m[i * 4] = v.x, m[i * 4 + 1] = v.y, m[i * 4 + 2] = v.z, m[i * 4 + 3] = v.w;
    }
    constexpr void SetRow(int i, const Vector4& v) {
        m[i] = v.x, m[4 + i] = v.y, m[8 + i] = v.z, m[12 + i] = v.w;
    }
    constexpr Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
    // Rotation of the upper 3x3 with scale removed (exact for matrices built by TRS).
    Quaternion rotation() const { return Quaternion::LookRotation(GetColumn(2), GetColumn(1)); }

    // --- builders ---
    static constexpr Matrix4x4 Translate(const Vector3& v) {
        Matrix4x4 r = identity();
        r.m[12] = v.x, r.m[13] = v.y, r.m[14] = v.z;
        return r;
    }
    static constexpr Matrix4x4 Scale(const Vector3& s) {
        Matrix4x4 r;
        r.m[0] = s.x, r.m[5] = s.y, r.m[10] = s.z, r.m[15] = 1.0f;
        return r;
    }
    static constexpr Matrix4x4 Rotate(const Quaternion& q) {
        return TRS(Vector3::zero, q, Vector3::one);
    }
    // Translate * Rotate * Scale: scales first, then rotates, then moves.
    static constexpr Matrix4x4 TRS(const Vector3& pos, const Quaternion& q, const Vector3& s) {
        float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
        float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
        float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
        Matrix4x4 r;
        r.m[0] = (1.0f - 2.0f * (yy + zz)) * s.x;
        r.m[1] = 2.0f * (xy + wz) * s.x;
        r.m[2] = 2.0f * (xz - wy) * s.x;
        r.m[4] = 2.0f * (xy - wz) * s.y;
        r.m[5] = (1.0f - 2.0f * (xx + zz)) * s.y;
        r.m[6] = 2.0f * (yz + wx) * s.y;
        r.m[8] = 2.0f * (xz + wy) * s.z;
        r.m[9] = 2.0f * (yz - wx) * s.z;
        r.m[10] = (1.0f - 2.0f * (xx + yy)) * s.z;
        r.m[12] = pos.x, r.m[13] = pos.y, r.m[14] = pos.z, r.m[15] = 1.0f;
        return r;
    }
    // Projection for a camera looking down +Z: the vertical field of view in degrees, the
    // width/height aspect, and positive near/far distances. Clip space is x, y, z in [-w, w]
    // (z = -w at near, +w at far) with w the view depth.
    static Matrix4x4 Perspective(float fovDeg, float aspect, float zNear, float zFar);
    // Orthographic box mapped to the same clip cube.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar);

    // --- operations ---
    // The zero matrix when this one is singular.
    Matrix4x4 inverse() const;
    constexpr Matrix4x4 transpose() const {
        Matrix4x4 r;
        for (int c = 0; c < 4; ++c)
            for (int row = 0; row < 4; ++row) r.m[row * 4 + c] = m[c * 4 + row];
        return r;
    }
    float determinant() const;

    // Full transform with perspective divide (w = 0 gives infinities).
    constexpr Vector3 MultiplyPoint(const Vector3& p) const {
        float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
        float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
        float z = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
        float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
        return {x / w, y / w, z / w};
    }
    // Affine transform: ignores the bottom row. The fast path for TRS matrices.
    constexpr Vector3 MultiplyPoint3x4(const Vector3& p) const {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
                m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }
    // Directions: no translation.
    constexpr Vector3 MultiplyVector(const Vector3& v) const {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
                m[2] * v.x + m[6] * v.y + m[10] * v.z};
    }
    std::string ToString() const;
};

constexpr Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0.0f;
            for (int k = 0; k < 4; ++k) s += a.m[k * 4 + row] * b.m[c * 4 + k];
            r.m[c * 4 + row] = s;
        }
    return r;
}

constexpr Vector4 operator*(const Matrix4x4& a, const Vector4& v) {
    return {a.m[0] * v.x + a.m[4] * v.y + a.m[8] * v.z + a.m[12] * v.w,
            a.m[1] * v.x + a.m[5] * v.y + a.m[9] * v.z + a.m[13] * v.w,
            a.m[2] * v.x + a.m[6] * v.y + a.m[10] * v.z + a.m[14] * v.w,
            a.m[3] * v.x + a.m[7] * v.y + a.m[11] * v.z + a.m[15] * v.w};
}

// Exact, element by element.
constexpr bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 16; ++i)
        if (a.m[i] != b.m[i]) return false;
    return true;
}
constexpr bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }

}  // namespace sg

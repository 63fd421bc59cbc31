/*
 * Gives the math tests two things: PrintTo overloads that googletest uses to show values in
 * failure messages, and predicates that return an AssertionResult for use inside EXPECT_TRUE. The
 * overloads sit in namespace sg because googletest finds them by argument-dependent lookup.
 * SameRotation takes its number from RotationGap and prints through those overloads when it fails.
 */
#pragma once
// Tolerance checks and printers for the math tests. Tolerances are independent of the
// library's own == rules, which are themselves under test.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ostream>

#include "platform/math/Math.h"

namespace sg {

inline void PrintTo(const Vector2& v, std::ostream* os) { *os << v.ToString(); }
inline void PrintTo(const Vector3& v, std::ostream* os) {
    char buf[96];
    // Huge components can need more than 96 characters; snprintf then cuts the text short but
    // still terminates it.
    std::snprintf(buf, sizeof buf, "(%.6f, %.6f, %.6f)", v.x, v.y, v.z);
    *os << buf;
}
inline void PrintTo(const Vector4& v, std::ostream* os) { *os << v.ToString(); }
inline void PrintTo(const Quaternion& q, std::ostream* os) {
    Vector3 e = q.eulerAngles();
    *os << q.ToString() << " euler (" << e.x << ", " << e.y << ", " << e.z << ")";
}
inline void PrintTo(const Color& c, std::ostream* os) { *os << c.ToString(); }

}  // namespace sg

namespace sgtest {

inline ::testing::AssertionResult Near(const sg::Vector3& a, const sg::Vector3& b,
                                       float tol = 1e-4f) {
    // A NaN component makes its comparison false, so the check fails rather than passes.
    if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", "
           << b.z << "), tolerance " << tol;
}

// Degrees between the rotations, computed here rather than with Quaternion::Angle.
inline double RotationGap(const sg::Quaternion& a, const sg::Quaternion& b) {
    double na =
        std::sqrt(double(a.x) * a.x + double(a.y) * a.y + double(a.z) * a.z + double(a.w) * a.w);
    double nb =
        std::sqrt(double(b.x) * b.x + double(b.y) * b.y + double(b.z) * b.z + double(b.w) * b.w);
    // Dividing by both lengths lets unnormalised inputs be compared. A zero quaternion gives NaN
    // here, which SameRotation reports as a failure.
    double d =
        (double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z + double(a.w) * b.w) / (na * nb);
    // q and -q are the same rotation, so the sign of the dot product is dropped.
    d = std::fabs(d);
    // Rounding can push the cosine just past 1, where acos returns NaN.
    if (d > 1.0) d = 1.0;
    // The dot product is the cosine of half the angle: identity against a 90 degree yaw gives
    // 0.7071, acos gives 45, doubled to 90.
    return 2.0 * std::acos(d) * 180.0 / 3.14159265358979323846;
}

inline ::testing::AssertionResult SameRotation(const sg::Quaternion& a, const sg::Quaternion& b,
                                               double tolDeg = 0.01) {
    double gap = RotationGap(a, b);
    if (gap <= tolDeg) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << ::testing::PrintToString(a) << " vs " << ::testing::PrintToString(b) << " differ by "
           << gap << " degrees";
}

// Angles equal modulo 360.
inline ::testing::AssertionResult SameAngle(float a, float b, float tol = 1e-3f) {
    // fmod leaves a value strictly between -360 and 360, so one correction is enough: 359.9995
    // against 0 becomes -0.0005 and passes.
    double d = std::fmod(double(a) - double(b), 360.0);
    if (d < -180.0) d += 360.0;
    if (d > 180.0) d -= 360.0;
    if (std::fabs(d) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " vs " << b << " (mod 360)";
}

}  // namespace sgtest

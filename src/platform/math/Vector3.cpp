#include "platform/math/Vector3.h"

#include <cstdio>

namespace sg {

namespace {

constexpr float kPi = Mathf::PI;

// Rotates the unit vector `from` by `radians` in the plane it shares with the unit vector
// `towards` (turning towards it for positive angles). For opposite vectors any perpendicular
// plane serves.
Vector3 TurnDirection(const Vector3& from, const Vector3& towards, float radians) {
    Vector3 axis = Vector3::Cross(from, towards);
    float axisLen = axis.magnitude();
    if (axisLen < 1e-6f) {
        if (Vector3::Dot(from, towards) > 0.0f && radians == 0.0f) return from;
        axis = Vector3::Cross(from, Vector3::up);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(from, Vector3::right);
        axisLen = axis.magnitude();
    }
    axis /= axisLen;
    // Rodrigues' formula; axis is perpendicular to from, so the axial term vanishes.
    return (from * std::cos(radians) + Vector3::Cross(axis, from) * std::sin(radians)).normalized();
}

}  // namespace

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& targetIn,
                            Vector3& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
    // The same spring as Mathf::SmoothDamp, limited by length rather than per axis.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = ClampMagnitude(current - targetIn, maxSpeed * smoothTime);
    Vector3 target = current - change;
    Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector3 output = target + (change + temp) * decay;
    if (Dot(targetIn - current, output - targetIn) > 0.0f) {
        output = targetIn;
        currentVelocity = zero;
    }
    return output;
}

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
    float currentLen = current.magnitude();
    float targetLen = target.magnitude();
    if (currentLen < 1e-6f || targetLen < 1e-6f)
        return MoveTowards(current, target, maxMagnitudeDelta);
    Vector3 from = current / currentLen;
    Vector3 to = target / targetLen;
    float angle = std::acos(Mathf::Clamp(Dot(from, to), -1.0f, 1.0f));
    // Never past the target, and never further away than the opposite direction.
    float step = Mathf::Clamp(maxRadiansDelta, angle - kPi, angle);
    Vector3 dir = step == angle ? to : TurnDirection(from, to, step);
    return dir * Mathf::MoveTowards(currentLen, targetLen, maxMagnitudeDelta);
}

Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    float aLen = a.magnitude();
    float bLen = b.magnitude();
    if (aLen < 1e-6f || bLen < 1e-6f) return LerpUnclamped(a, b, t);
    Vector3 from = a / aLen;
    Vector3 to = b / bLen;
    float angle = std::acos(Mathf::Clamp(Dot(from, to), -1.0f, 1.0f));
    return TurnDirection(from, to, angle * t) * (aLen + (bLen - aLen) * t);
}

std::string Vector3::ToString() const {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", x, y, z);
    return buf;
}

}  // namespace sg

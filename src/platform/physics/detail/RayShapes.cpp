#include "platform/physics/detail/RayShapes.h"

#include <cmath>

namespace sg {

namespace {

bool RayBox(const Vector3& h, const Vector3& o, const Vector3& d, float maxDistance, float& t,
            Vector3& n) {
    if (std::fabs(o.x) <= h.x && std::fabs(o.y) <= h.y && std::fabs(o.z) <= h.z) return false;
    float enter = -Mathf::Infinity, exit = Mathf::Infinity;
    int enterAxis = -1;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-12f) {
            if (std::fabs(o[i]) > h[i]) return false;
            continue;
        }
        float inv = 1.0f / d[i];
        float t1 = (-h[i] - o[i]) * inv, t2 = (h[i] - o[i]) * inv;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > enter) {
            enter = t1;
            enterAxis = i;
        }
        exit = std::fmin(exit, t2);
        // A ray along an edge meets it; rounding must not decide that it passes by.
        if (enter > exit + 1e-5f * (1 + std::fabs(exit))) return false;
    }
    if (enterAxis < 0 || enter < 0 || enter > maxDistance) return false;
    t = enter;
    n = Vector3();
    n[enterAxis] = d[enterAxis] > 0 ? -1.0f : 1.0f;
    return true;
}

// First entry into a sphere the origin lies outside of. The quadratics run in double: a far
// origin makes b * b and c nearly equal, and float cancellation would lose grazing hits.
bool RaySphere(const Vector3& c, float r, const Vector3& o, const Vector3& d, float& t) {
    double mx = double(o.x) - c.x, my = double(o.y) - c.y, mz = double(o.z) - c.z;
    double b = mx * d.x + my * d.y + mz * d.z;
    double cc = mx * mx + my * my + mz * mz - double(r) * r;
    if (cc > 0 && b > 0) return false;
    double disc = b * b - cc;
    if (disc < 0) return false;
    t = static_cast<float>(-b - std::sqrt(disc));
    return t >= 0;
}

bool RayCapsule(float r, float hs, int axis, const Vector3& o, const Vector3& d, float maxDistance,
                float& t, Vector3& n) {
    Vector3 top, bottom;
    top[axis] = hs;
    bottom[axis] = -hs;
    // Inside when the nearest point of the segment is within the radius.
    Vector3 nearest;
    nearest[axis] = Mathf::Clamp(o[axis], -hs, hs);
    if ((o - nearest).sqrMagnitude() <= r * r) return false;

    float best = Mathf::Infinity;
    Vector3 bestNormal;
    // Side of the cylinder; its flat ends lie inside the caps, so entries there come first
    // through a cap.
    Vector3 op = o, dp = d;
    op[axis] = 0;
    dp[axis] = 0;
    double a = double(dp.x) * dp.x + double(dp.y) * dp.y + double(dp.z) * dp.z;
    if (a > 1e-12) {
        double b = double(op.x) * dp.x + double(op.y) * dp.y + double(op.z) * dp.z;
        double c = double(op.x) * op.x + double(op.y) * op.y + double(op.z) * op.z - double(r) * r;
        double disc = b * b - a * c;
        if (disc >= 0) {
            float tc = static_cast<float>((-b - std::sqrt(disc)) / a);
            float along = o[axis] + tc * d[axis];
            if (tc >= 0 && along >= -hs && along <= hs) {
                best = tc;
                Vector3 p = o + d * tc;
                p[axis] = 0;
                bestNormal = p / r;
            }
        }
    }
    for (const Vector3& cap : {top, bottom}) {
        float tc;
        if (RaySphere(cap, r, o, d, tc) && tc < best) {
            best = tc;
            bestNormal = (o + d * tc - cap) / r;
        }
    }
    if (best > maxDistance) return false;
    t = best;
    n = bestNormal.normalized();
    return true;
}

}  // namespace

bool RayShape(const ColliderShape& s, const Vector3& o, const Vector3& d, float maxDistance,
              float& t, Vector3& n) {
    switch (s.kind) {
        case ColliderShape::Kind::Box:
            return RayBox(s.halfExtents, o, d, maxDistance, t, n);
        case ColliderShape::Kind::Sphere: {
            if (o.sqrMagnitude() <= s.radius * s.radius) return false;
            if (!RaySphere(Vector3(), s.radius, o, d, t) || t > maxDistance) return false;
            n = ((o + d * t) / s.radius).normalized();
            return true;
        }
        case ColliderShape::Kind::Capsule:
            return RayCapsule(s.radius, s.halfSegment, s.axis, o, d, maxDistance, t, n);
        case ColliderShape::Kind::None:
            break;
    }
    return false;
}

}  // namespace sg

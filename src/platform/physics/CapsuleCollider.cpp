/*
 * Builds a capsule along a chosen local axis, passing scaled dimensions to BuildCapsule and
 * joining the problems found into one message.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/detail/CapsuleShape.h"

namespace sg {

std::string CapsuleCollider::BuildShape(const Vector3& scale, ColliderShape& out) const {
    int axis = direction;
    std::string problem;
    if (axis < 0 || axis > 2) {
        problem = "direction " + std::to_string(direction) +
                  " is not 0, 1 or 2; the capsule lies along y";
        axis = 1;
    }
    Vector3 s(std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z));
    // With scale (2, 3, 1) along y, the length scales by 3 and the radius by max(2, 1) = 2.
    float across = axis == 0   ? std::max(s.y, s.z)
                   : axis == 1 ? std::max(s.x, s.z)
                               : std::max(s.x, s.y);
    std::string shape = BuildCapsule(radius, height, s[axis], across, axis, out);
    if (!shape.empty()) problem = problem.empty() ? shape : problem + "; " + shape;
    return problem;
}

}  // namespace sg

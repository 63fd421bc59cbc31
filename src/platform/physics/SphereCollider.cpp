/*
 * Scales the radius into a sphere shape, or returns a warning text when the radius is not
 * positive.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/detail/NumberText.h"

namespace sg {

std::string SphereCollider::BuildShape(const Vector3& scale, ColliderShape& out) const {
    if (!(radius > 0))
        return "radius " + NumberText(radius) +
               " must be positive; the collider is left out of physics";
    float r = radius * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    // A zero scale leaves `out` untouched and gives no warning.
    if (r > 0) {
        out.kind = ColliderShape::Kind::Sphere;
        out.radius = r;
    }
    return "";
}

}  // namespace sg

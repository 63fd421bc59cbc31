/*
 * Builds a box shape from the local size and the object's scale, whose sign is ignored.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>

namespace sg {

std::string BoxCollider::BuildShape(const Vector3& scale, ColliderShape& out) const {
    // Written as a negated test so that NaN is rejected too.
    if (!(size.x > 0 && size.y > 0 && size.z > 0))
        return "size " + size.ToString() +
               " must be positive on every axis; the collider is left out of physics";
    Vector3 h(size.x * std::fabs(scale.x), size.y * std::fabs(scale.y),
              size.z * std::fabs(scale.z));
    h *= 0.5f;
    if (h.x > 0 && h.y > 0 && h.z > 0) {
        out.kind = ColliderShape::Kind::Box;
        out.halfExtents = h;
    }
    return "";
}

}  // namespace sg

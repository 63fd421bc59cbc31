/*
 * Turns capsule settings into a radius and half segment, falling back to a sphere when no straight
 * part remains.
 */
#include "platform/physics/detail/CapsuleShape.h"

#include <algorithm>

#include "platform/physics/detail/NumberText.h"

namespace sg {

std::string BuildCapsule(float radius, float height, float alongScale, float acrossScale, int axis,
                         ColliderShape& out) {
    if (!(radius > 0))
        return "radius " + NumberText(radius) +
               " must be positive; the collider is left out of physics";
    std::string problem;
    if (!(height >= 2 * radius))
        problem = "height " + NumberText(height) + " is shorter than the diameter " +
                  NumberText(2 * radius) + "; the capsule is treated as a sphere";
    float r = radius * acrossScale;
    // Half the distance between the cap centres: height 2, radius 0.5 and alongScale 3 give 3 -
    // 0.5 = 2.5. A large acrossScale can bring it to 0, making a sphere without a warning.
    float half = std::max(0.0f, (std::max(height, 2 * radius) * alongScale) * 0.5f - r);
    if (!(r > 0)) return problem;
    out.radius = r;
    out.axis = axis;
    if (half > 0) {
        out.kind = ColliderShape::Kind::Capsule;
        out.halfSegment = half;
    } else {
        out.kind = ColliderShape::Kind::Sphere;
    }
    return problem;
}

}  // namespace sg

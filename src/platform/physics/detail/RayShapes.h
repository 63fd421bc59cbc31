#pragma once
// Exact ray tests against the three collider shapes, in the shape's local frame. Bullet's own
// ray test works through its margins (rounded box edges) and reports nothing for a surface right
// at the end of the ray; these give the exact surface, inclusive of maxDistance.
#include "platform/math/Vector3.h"
#include "platform/physics/ColliderShape.h"

namespace sg {

// `direction` is unit length. False when the ray misses, starts inside the shape, or meets it
// beyond maxDistance; else `distance` and the outward `normal` of the surface met.
bool RayShape(const ColliderShape& shape, const Vector3& origin, const Vector3& direction,
              float maxDistance, float& distance, Vector3& normal);

}  // namespace sg

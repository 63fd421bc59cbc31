#pragma once
// The capsule rules shared by CapsuleCollider and CharacterController.
#include <string>

#include "platform/physics/ColliderShape.h"

namespace sg {

// Scales radius by `acrossScale` and height by `alongScale`. A radius that is not positive leaves
// the shape out; a height below the diameter makes a sphere. Returns the problem, or "".
std::string BuildCapsule(float radius, float height, float alongScale, float acrossScale, int axis,
                         ColliderShape& out);

}  // namespace sg

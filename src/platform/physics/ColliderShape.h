#pragma once
// The shape of a collider as the physics layer builds it: already scaled by its object, in the
// collider's local frame (a box, a sphere, or a capsule along one local axis).
#include "platform/math/Vector3.h"

namespace sg {

struct ColliderShape {
    enum class Kind { None, Box, Sphere, Capsule };
    Kind kind = Kind::None;
    Vector3 halfExtents;    // box
    float radius = 0;       // sphere, capsule
    float halfSegment = 0;  // capsule: half the distance between the centres of its end caps
    int axis = 1;           // capsule: 0 x, 1 y, 2 z
};

}  // namespace sg

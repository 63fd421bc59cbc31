#pragma once
#include "platform/physics/Collider.h"

namespace sg {

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;  // local units, scaled by the larger of the two cross axes
    float height = 2;     // end to end, caps included; shorter than 2 x radius makes a sphere
    int direction = 1;    // the local axis it lies along: 0 x, 1 y, 2 z

    std::string BuildShape(const Vector3& lossyScale, ColliderShape& out) const override;
};

}  // namespace sg

#pragma once
#include "platform/physics/Collider.h"

namespace sg {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;  // local units, scaled by the largest axis of the object's scale

    std::string BuildShape(const Vector3& lossyScale, ColliderShape& out) const override;
};

}  // namespace sg

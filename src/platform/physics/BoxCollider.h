#pragma once
#include "platform/physics/Collider.h"

namespace sg {

class BoxCollider : public Collider {
public:
    Vector3 size{1, 1, 1};  // edge lengths in local units; every one must be positive

    std::string BuildShape(const Vector3& lossyScale, ColliderShape& out) const override;
};

}  // namespace sg

#pragma once
// Which colliders a query sees, and which block a moving shape.
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/ColliderBody.h"

namespace sg {

// Layer in the mask, and a trigger only when triggers are asked for.
inline bool AcceptQuery(const ColliderBody& b, int layerMask, bool hitTriggers) {
    int layer = b.owner->gameObject().layer;
    if (layer < 0 || layer > 31) layer = 0;
    if (!((static_cast<unsigned>(layerMask) >> layer) & 1u)) return false;
    return hitTriggers || !IsTrigger(b);
}

struct PhysicsWorld::ObstacleFilter {
    const ColliderBody* self = nullptr;
    const Rigidbody* body = nullptr;     // colliders moving with this body do not block it
    const Transform* subtree = nullptr;  // nor colliders on this object or below it

    bool Accept(const ColliderBody& other) const {
        if (&other == self || IsTrigger(other)) return false;
        if (body && other.rigidbody.Get() == body) return false;
        if (subtree && other.owner->transform().IsChildOf(*subtree)) return false;
        return true;
    }
};

}  // namespace sg

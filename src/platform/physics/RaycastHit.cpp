/*
 * Resolves a hit's collider to its transform, object or rigid body, each giving null when the
 * collider is unset or no longer alive.
 */
#include "platform/physics/RaycastHit.h"

#include "platform/core/World.h"
#include "platform/physics/Collider.h"

namespace sg {

Transform* RaycastHit::transform() const {
    return collider && collider->alive() ? &collider->transform() : nullptr;
}
GameObject* RaycastHit::gameObject() const {
    return collider && collider->alive() ? &collider->gameObject() : nullptr;
}
Rigidbody* RaycastHit::rigidbody() const {
    return collider && collider->alive() ? collider->attachedRigidbody() : nullptr;
}

}  // namespace sg

#pragma once
#include "platform/math/Vector3.h"

namespace sg {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// Whether a query sees trigger colliders: by the global setting, never, or always.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;      // of the surface hit, facing the ray
    float distance = 0;  // from the ray's origin

    Transform* transform() const;
    GameObject* gameObject() const;
    Rigidbody* rigidbody() const;
};

}  // namespace sg

#pragma once
// What a contact callback receives.
#include <vector>

#include "platform/math/Math.h"

namespace sg {

class CharacterController;
class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point;
    Vector3 normal;  // points from the other collider toward the receiver
};

// Given to OnCollisionEnter: the other collider and how the two met.
class Collision {
public:
    Collider* collider = nullptr;  // the other collider
    Vector3 relativeVelocity;      // the other's velocity minus the receiver's, at the impact
    std::vector<ContactPoint> contacts;

    GameObject& gameObject() const;
    Transform& transform() const;
    Rigidbody* rigidbody() const;
};

// Given to OnControllerColliderHit for each surface a Move touched.
class ControllerColliderHit {
public:
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;  // what was touched
    Vector3 point;                 // on the touched surface
    Vector3 normal;                // of the touched surface, toward the controller
    Vector3 moveDirection;         // unit direction of the part of the move that touched it
    float moveLength = 0;          // how far that part travelled before touching

    GameObject& gameObject() const;
    Transform& transform() const;
    Rigidbody* rigidbody() const;
};

}  // namespace sg

/*
 * Lets a contact callback reach the other side's object, transform and rigid body through the
 * collider it was given. All six accessors go through Checked before touching the collider, and
 * nothing is cached.
 */
#include "platform/physics/Collision.h"

#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"

namespace sg {

namespace {
Collider& Checked(Collider* c, const char* what) {
    // The null test comes first because alive() is called through the pointer; what names the
    // failing kind in the message.
    if (!c || !c->alive()) throw PlatformError(std::string(what) + " has no collider");
    return *c;
}
}  // namespace

GameObject& Collision::gameObject() const { return Checked(collider, "collision").gameObject(); }
Transform& Collision::transform() const { return Checked(collider, "collision").transform(); }
Rigidbody* Collision::rigidbody() const {
    return Checked(collider, "collision").attachedRigidbody();
}

GameObject& ControllerColliderHit::gameObject() const {
    return Checked(collider, "controller hit").gameObject();
}
Transform& ControllerColliderHit::transform() const {
    return Checked(collider, "controller hit").transform();
}
Rigidbody* ControllerColliderHit::rigidbody() const {
    return Checked(collider, "controller hit").attachedRigidbody();
}

}  // namespace sg

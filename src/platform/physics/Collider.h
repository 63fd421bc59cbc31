#pragma once
// Base of the colliders: a shape that follows its object's placement (position, rotation and
// lossy scale), takes part in ray casts, overlaps and contacts while it is enabled and its
// object is active, and leaves the physics world as soon as either goes off.
#include <string>

#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/physics/ColliderShape.h"

namespace sg {

class Rigidbody;
class PhysicsWorld;
struct ColliderBody;

class Collider : public Behaviour {
public:
    bool isTrigger = false;  // a volume that reports entries and exits and blocks nothing
    Vector3 center;          // shape centre in the object's local space

    // World-space box around the shape; zero-sized at the centre while it is out of physics.
    Bounds bounds() const;
    // The rigid body this collider moves with: on its own object or the nearest parent.
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

    // Builds the shape for an object of the given lossy scale. Returns "" when the settings are
    // sound, else what is wrong with them (out.kind None leaves the collider out of physics).
    virtual std::string BuildShape(const Vector3& lossyScale, ColliderShape& out) const = 0;
    // Character controllers stay upright whatever the rotation of their object.
    virtual bool upright() const { return false; }

    // The physics world's record of this collider (null while it is out of the world).
    ColliderBody* physicsBody() const { return body_; }

private:
    friend class PhysicsWorld;
    ColliderBody* body_ = nullptr;
    std::string reported_;  // the last problem warned about, so each is logged once
};

}  // namespace sg

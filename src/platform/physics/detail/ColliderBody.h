#pragma once
// The physics world's record of one registered collider: its Bullet object and the placement it
// was last synced to.
#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <memory>

#include "platform/core/Ref.h"
#include "platform/math/Math.h"
#include "platform/physics/ColliderShape.h"

namespace sg {

class Collider;
class Rigidbody;
class Transform;

struct ColliderBody {
    Collider* owner = nullptr;
    uint64_t id = 0;   // rises with each registration; orders results and contact pairs
    size_t index = 0;  // position in PhysicsWorld's list
    bool controller = false;
    Ref<Rigidbody> rigidbody;

    btCollisionObject object;
    std::unique_ptr<btConvexShape> shape;
    bool inWorld = false;

    // Inputs of the last sync.
    bool synced = false;
    Vector3 position, scale, center;
    Quaternion rotation;
    ColliderShape geometry;
    bool trigger = false;

    // Where the shape is now.
    Vector3 worldCenter;
    Quaternion worldRotation;
    Quaternion inverseRotation;

    // Bookkeeping of PhysicsWorld's lists.
    Transform* transform = nullptr;           // the owner's, watched for changes
    ColliderBody* nextOnTransform = nullptr;  // the other colliders watching the same transform
    bool dirty = false;                       // its transform changed since the last sync
    bool mover = false;                       // has a rigid body or is a controller
    bool outside = false;  // left out of the world by its settings; checked at every phase

    // The shape grown by kTouchDistance that looks for contacts of a mover, made once per shape.
    std::unique_ptr<btConvexShape> probeShape;
};

// Triggers are volumes; a character controller is always solid.
bool IsTrigger(const ColliderBody& body);

// Bullet shape for `geometry`, grown on every side by `inflate`.
std::unique_ptr<btConvexShape> MakeBulletShape(const ColliderShape& geometry, float inflate);

}  // namespace sg

/*
 * Tells triggers from solid bodies and builds the Bullet shape for a geometry, owned by the caller
 * and null for Kind::None.
 */
#include "platform/physics/detail/ColliderBody.h"

#include "platform/physics/Collider.h"

namespace sg {

bool IsTrigger(const ColliderBody& body) { return !body.controller && body.owner->isTrigger; }

std::unique_ptr<btConvexShape> MakeBulletShape(const ColliderShape& s, float inflate) {
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            Vector3 h = s.halfExtents + Vector3(inflate, inflate, inflate);
            return std::make_unique<btBoxShape>(btVector3(h.x, h.y, h.z));
        }
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(s.radius + inflate);
        case ColliderShape::Kind::Capsule: {
            // Bullet's capsule height runs between the cap centres, so inflating the radius alone
            // already lengthens both ends: radius 0.5, halfSegment 0.5 and inflate 0.1 go from 2
            // to 2.2 overall.
            float r = s.radius + inflate, h = 2 * s.halfSegment;
            if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(r, h);
            if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
            return std::make_unique<btCapsuleShape>(r, h);
        }
        case ColliderShape::Kind::None:
            break;
    }
    return nullptr;
}

}  // namespace sg

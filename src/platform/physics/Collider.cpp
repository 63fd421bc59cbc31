#include "platform/physics/Collider.h"

#include <cmath>
#include <type_traits>
#include <typeinfo>

#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace sg {

void Collider::OnEnable() { gameObject().world().Service<PhysicsWorld>().Register(*this); }

void Collider::OnDisable() {
    // During the world's own teardown the service may never have been made; nothing to undo then.
    if (auto* physics = gameObject().world().FindService<PhysicsWorld>())
        physics->Unregister(*this);
}

// Rigidbody has no subclasses, so an exact type test finds what a cast would, without walking
// every component's bases.
static_assert(std::is_final_v<Rigidbody>);

Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().components()) {
            const Component& component = *c;  // typeid of a plain reference: clang warns on *c
            if (typeid(component) == typeid(Rigidbody)) return static_cast<Rigidbody*>(c.get());
        }
    return nullptr;
}

Bounds Collider::bounds() const {
    const Transform& t = transform();
    Vector3 centre = t.TransformPoint(center);
    if (!body_ || !isActiveAndEnabled()) return Bounds(centre, Vector3::zero);
    ColliderShape s;
    BuildShape(t.lossyScale(), s);
    Quaternion r = upright() ? Quaternion::identity() : t.rotation();
    // Half size along each world axis of the shape's local extent, turned by r.
    Vector3 ax = r * Vector3::right, ay = r * Vector3::up, az = r * Vector3::forward;
    auto boxExtent = [&](const Vector3& h) {
        return Vector3(std::fabs(ax.x) * h.x + std::fabs(ay.x) * h.y + std::fabs(az.x) * h.z,
                       std::fabs(ax.y) * h.x + std::fabs(ay.y) * h.y + std::fabs(az.y) * h.z,
                       std::fabs(ax.z) * h.x + std::fabs(ay.z) * h.y + std::fabs(az.z) * h.z);
    };
    switch (s.kind) {
        case ColliderShape::Kind::Box:
            return Bounds(centre, boxExtent(s.halfExtents) * 2.0f);
        case ColliderShape::Kind::Sphere:
            return Bounds(centre, Vector3::one * (2 * s.radius));
        case ColliderShape::Kind::Capsule: {
            Vector3 axis = s.axis == 0 ? ax : s.axis == 2 ? az : ay;
            Vector3 e(std::fabs(axis.x) * s.halfSegment + s.radius,
                      std::fabs(axis.y) * s.halfSegment + s.radius,
                      std::fabs(axis.z) * s.halfSegment + s.radius);
            return Bounds(centre, e * 2.0f);
        }
        case ColliderShape::Kind::None:
            break;
    }
    return Bounds(centre, Vector3::zero);
}

}  // namespace sg

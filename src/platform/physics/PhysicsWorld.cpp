#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/ColliderBody.h"
#include "platform/physics/detail/PhysicsBackend.h"

namespace sg {

namespace {

// A static collider seen moving is checked at every query until it has rested this many full syncs.
constexpr int kQuietSyncsBeforeRest = 120;

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool Finite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
// Change detection wants exact equality; the math types compare approximately.
bool Same(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Same(const Quaternion& a, const Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
bool Same(const ColliderShape& a, const ColliderShape& b) {
    return a.kind == b.kind && Same(a.halfExtents, b.halfExtents) && a.radius == b.radius &&
           a.halfSegment == b.halfSegment && a.axis == b.axis;
}

}  // namespace

PhysicsWorld::PhysicsWorld(World& world)
    : WorldSystem(world), backend_(std::make_unique<PhysicsBackend>()) {}

PhysicsWorld::~PhysicsWorld() {
    // The world tears its objects down first, so this is normally empty; the Bullet world must
    // not outlive a record it still lists.
    for (auto& b : bodies_)
        if (b->inWorld) backend_->world.removeCollisionObject(&b->object);
}

int PhysicsWorld::colliderCount() const { return backend_->world.getNumCollisionObjects(); }

// ---------------------------------------------------------------- registration

void PhysicsWorld::Register(Collider& collider) {
    if (collider.body_) return;
    auto owned = std::make_unique<ColliderBody>();
    ColliderBody& b = *owned;
    b.owner = &collider;
    b.id = nextId_++;
    b.index = bodies_.size();
    b.controller = dynamic_cast<CharacterController*>(&collider) != nullptr;
    b.rigidbody = collider.attachedRigidbody();
    b.fresh = true;
    b.object.setUserPointer(&b);
    // Static for Bullet: it never simulates these, and static objects skip its AABB overflow check.
    b.object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    collider.body_ = &b;
    byId_[b.id] = &b;
    bodies_.push_back(std::move(owned));
    // Synced now, and again at each query until the next full sync: a script often places the
    // object right after adding the collider.
    SyncBody(b);
    pending_.push_back(&b);
    if (MovesItself(b)) SetHot(b, true);
}

void PhysicsWorld::Unregister(Collider& collider) {
    ColliderBody* b = collider.body_;
    if (!b) return;
    if (b->inWorld) backend_->world.removeCollisionObject(&b->object);
    std::erase(pending_, b);
    if (b->hot) std::erase(hot_, b);
    byId_.erase(b->id);
    collider.body_ = nullptr;
    size_t i = b->index;
    std::swap(bodies_[i], bodies_.back());
    bodies_[i]->index = i;
    bodies_.pop_back();
}

void PhysicsWorld::Register(Rigidbody& body) {
    if (std::find(rigidbodies_.begin(), rigidbodies_.end(), &body) == rigidbodies_.end())
        rigidbodies_.push_back(&body);
    attachmentsDirty_ = true;
}

void PhysicsWorld::Unregister(Rigidbody& body) {
    std::erase(rigidbodies_, &body);
    attachmentsDirty_ = true;
}

ColliderBody* PhysicsWorld::Find(uint64_t id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

bool PhysicsWorld::MovesItself(const ColliderBody& b) const {
    return b.controller || b.rigidbody.Get() != nullptr;
}

void PhysicsWorld::SetHot(ColliderBody& b, bool hot) {
    if (b.hot == hot) return;
    b.hot = hot;
    b.quietSyncs = 0;
    if (hot)
        hot_.push_back(&b);
    else
        std::erase(hot_, &b);
}

void PhysicsWorld::RefreshAttachments() {
    attachmentsDirty_ = false;
    for (auto& up : bodies_) {
        ColliderBody& b = *up;
        b.rigidbody = b.owner->attachedRigidbody();
        if (MovesItself(b)) SetHot(b, true);
    }
}

// ---------------------------------------------------------------- sync

void PhysicsWorld::Warn(ColliderBody& b, const std::string& problem) {
    Collider& c = *b.owner;
    if (problem == c.reported_) return;
    c.reported_ = problem;
    if (!problem.empty())
        Debug::LogWarning(c.TypeName() + " on '" + c.gameObject().Path() + "': " + problem);
}

bool PhysicsWorld::SyncBody(ColliderBody& b) {
    Collider& c = *b.owner;
    const Transform& t = c.transform();
    Vector3 position = t.position();
    Quaternion rotation = t.rotation();
    Vector3 scale = t.lossyScale();
    ColliderShape geometry;
    std::string problem = c.BuildShape(scale, geometry);
    if (b.synced && Same(position, b.position) && Same(rotation, b.rotation) &&
        Same(scale, b.scale) && Same(c.center, b.center) && Same(geometry, b.geometry))
        return false;
    Warn(b, problem);

    bool shapeChanged = !b.synced || !Same(geometry, b.geometry);
    b.synced = true;
    b.position = position;
    b.rotation = rotation;
    b.scale = scale;
    b.center = c.center;
    b.geometry = geometry;
    b.worldCenter = t.TransformPoint(c.center);
    b.worldRotation = c.upright() ? Quaternion::identity() : rotation.normalized();
    b.inverseRotation = Quaternion::Inverse(b.worldRotation);

    bool valid =
        geometry.kind != ColliderShape::Kind::None && Finite(b.worldCenter) && Finite(b.worldRotation);
    btCollisionWorld& cw = backend_->world;
    if (shapeChanged && b.inWorld) {
        // Bullet keeps per-shape data in the broadphase proxy: a new shape means a new proxy.
        cw.removeCollisionObject(&b.object);
        b.inWorld = false;
    }
    if (!valid) {
        if (b.inWorld) cw.removeCollisionObject(&b.object);
        b.inWorld = false;
        return true;
    }
    if (shapeChanged || !b.shape) {
        b.shape = MakeBulletShape(geometry, 0);
        b.object.setCollisionShape(b.shape.get());
    }
    b.object.setWorldTransform(ToBt(b.worldRotation, b.worldCenter));
    if (b.inWorld) {
        cw.updateSingleAabb(&b.object);
    } else {
        cw.addCollisionObject(&b.object);
        b.inWorld = true;
        ++insertsSinceOptimize_;
    }
    return true;
}

void PhysicsWorld::SyncCollider(Collider& collider) {
    if (collider.body_) SyncBody(*collider.body_);
}

void PhysicsWorld::SyncForQuery() {
    if (attachmentsDirty_) RefreshAttachments();
    for (ColliderBody* b : pending_) SyncBody(*b);
    for (ColliderBody* b : hot_) SyncBody(*b);
}

void PhysicsWorld::SyncAll() {
    if (attachmentsDirty_) RefreshAttachments();
    pending_.clear();
    for (size_t i = 0; i < bodies_.size(); ++i) {
        ColliderBody& b = *bodies_[i];
        // Settings made right after the collider was added are not movement.
        bool moved = SyncBody(b) && !b.fresh;
        b.fresh = false;
        if (MovesItself(b)) continue;
        if (moved) {
            SetHot(b, true);
            b.quietSyncs = 0;
        } else if (b.hot && ++b.quietSyncs > kQuietSyncsBeforeRest) {
            SetHot(b, false);
        }
    }
    // Rebuild the broadphase tree after a large batch of insertions (a scene load).
    int count = static_cast<int>(bodies_.size());
    if (insertsSinceOptimize_ > 64 && insertsSinceOptimize_ * 4 > count) {
        backend_->broadphase.optimize();
        insertsSinceOptimize_ = 0;
    }
}

void PhysicsWorld::SyncTransforms() { SyncAll(); }

// ---------------------------------------------------------------- frame hooks

void PhysicsWorld::OnAfterUpdate() { SyncAll(); }

void PhysicsWorld::OnFixedStep() {
    SyncAll();
    StepBodies(world().time().fixedDeltaTime);
    std::vector<Contact> triggers, collisions;
    FindContacts(triggers, collisions);
    DeliverContacts(triggers, collisions);
}

}  // namespace sg

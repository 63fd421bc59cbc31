#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <typeinfo>

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/ColliderBody.h"
#include "platform/physics/detail/PhysicsBackend.h"

namespace sg {

namespace {

// Resting colliders whose settings are re-read per phase.
constexpr size_t kSweepPerPhase = 16;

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
    backend_->Settle();
    for (auto& b : bodies_)
        if (b->inWorld) backend_->world.removeCollisionObject(&b->object);
}

int PhysicsWorld::colliderCount() const { return backend_->world.getNumCollisionObjects(); }

// ---------------------------------------------------------------- registration

// CharacterController has no subclasses, so an exact type test says what a cast would.
static_assert(std::is_final_v<CharacterController>);

void PhysicsWorld::Register(Collider& collider) {
    if (collider.body_) return;
    auto owned = std::make_unique<ColliderBody>();
    ColliderBody& b = *owned;
    b.owner = &collider;
    b.id = nextId_++;
    b.index = bodies_.size();
    b.controller = typeid(collider) == typeid(CharacterController);
    b.rigidbody = collider.attachedRigidbody();
    b.object.setUserPointer(&b);
    // Static for Bullet: it never simulates these, and static objects skip its AABB overflow check.
    b.object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    collider.body_ = &b;
    byId_[b.id] = &b;
    bodies_.push_back(std::move(owned));
    Watch(b);
    // Synced now, and again at each query until the next phase: a script often sets the size
    // right after adding the collider, and settings send no notice.
    SyncBody(b);
    pending_.push_back(&b);
    SetMover(b, MovesItself(b));
    ++contactInputs_;
}

void PhysicsWorld::Unregister(Collider& collider) {
    ColliderBody* b = collider.body_;
    if (!b) return;
    if (b->inWorld) {
        SettleBroadphase();
        backend_->world.removeCollisionObject(&b->object);
    }
    ++contactInputs_;
    std::erase(pending_, b);
    if (b->dirty) std::erase(dirty_, b);
    std::erase(syncing_, b);
    if (b->mover) std::erase(movers_, b);
    if (b->outside) std::erase(outside_, b);
    Unwatch(*b);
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
    attachmentChanges_.emplace_back(&body);
}

void PhysicsWorld::Unregister(Rigidbody& body) {
    std::erase(rigidbodies_, &body);
    attachmentsDirty_ = true;
    attachmentChanges_.emplace_back(&body);
}

ColliderBody* PhysicsWorld::Find(uint64_t id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

bool PhysicsWorld::MovesItself(const ColliderBody& b) const {
    return b.controller || b.rigidbody.Get() != nullptr;
}

void PhysicsWorld::SetMover(ColliderBody& b, bool mover) {
    if (b.mover == mover) return;
    b.mover = mover;
    ++contactInputs_;
    if (mover)
        movers_.push_back(&b);
    else
        std::erase(movers_, &b);
}

void PhysicsWorld::RefreshAttachment(ColliderBody& b) {
    Rigidbody* now = b.owner->attachedRigidbody();
    if (now != b.rigidbody.Get()) ++contactInputs_;
    b.rigidbody = now;
    SetMover(b, MovesItself(b));
}

void PhysicsWorld::RefreshAttachments() {
    attachmentsDirty_ = false;
    // Only the colliders at or below a body that came or went can have changed attachment; a
    // body already gone leaves no way to find them, so then every collider is looked at.
    bool all = false;
    for (const Ref<Rigidbody>& rb : attachmentChanges_)
        if (!rb.Get()) all = true;
    if (all) {
        for (auto& up : bodies_) RefreshAttachment(*up);
    } else {
        std::vector<Transform*> stack;
        for (const Ref<Rigidbody>& rb : attachmentChanges_) stack.push_back(&rb.Get()->transform());
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            if (auto it = watched_.find(t); it != watched_.end())
                for (ColliderBody* b = it->second; b; b = b->nextOnTransform) RefreshAttachment(*b);
            for (Transform* child : t->children()) stack.push_back(child);
        }
    }
    attachmentChanges_.clear();
}

void PhysicsWorld::Watch(ColliderBody& b) {
    Transform& t = b.owner->transform();
    b.transform = &t;
    ColliderBody*& first = watched_[&t];
    b.nextOnTransform = first;
    first = &b;
    t.SetObserver(this);
}

void PhysicsWorld::Unwatch(ColliderBody& b) {
    auto it = watched_.find(b.transform);
    if (it == watched_.end()) return;
    for (ColliderBody** link = &it->second; *link; link = &(*link)->nextOnTransform) {
        if (*link != &b) continue;
        *link = b.nextOnTransform;
        break;
    }
    b.nextOnTransform = nullptr;
    if (!it->second) {
        if (b.transform->observer() == this) b.transform->SetObserver(nullptr);
        watched_.erase(it);
    }
}

void PhysicsWorld::OnTransformChanged(Transform& changed) {
    auto it = watched_.find(&changed);
    if (it == watched_.end()) return;
    for (ColliderBody* b = it->second; b; b = b->nextOnTransform) {
        if (b->dirty) continue;
        b->dirty = true;
        dirty_.push_back(b);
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
    ++syncChecks_;
    Collider& c = *b.owner;
    const Transform& t = c.transform();
    Vector3 position = t.position();
    Quaternion rotation = t.rotation();
    Vector3 scale = t.lossyScale();
    ColliderShape geometry;
    std::string problem = c.BuildShape(scale, geometry);
    bool trigger = IsTrigger(b);
    if (b.synced && Same(position, b.position) && Same(rotation, b.rotation) &&
        Same(scale, b.scale) && Same(c.center, b.center) && Same(geometry, b.geometry) &&
        trigger == b.trigger)
        return false;
    Warn(b, problem);
    ++contactInputs_;
    b.trigger = trigger;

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

    bool valid = geometry.kind != ColliderShape::Kind::None && Finite(b.worldCenter) &&
                 Finite(b.worldRotation);
    btCollisionWorld& cw = backend_->world;
    if (b.inWorld) SettleBroadphase();  // its leaf may be loose
    if (shapeChanged && b.inWorld) {
        // Bullet keeps per-shape data in the broadphase proxy: a new shape means a new proxy.
        cw.removeCollisionObject(&b.object);
        b.inWorld = false;
    }
    if (!valid) {
        if (b.inWorld) cw.removeCollisionObject(&b.object);
        b.inWorld = false;
        if (!b.outside) {
            b.outside = true;
            outside_.push_back(&b);
        }
        return true;
    }
    if (shapeChanged || !b.shape) {
        b.shape = MakeBulletShape(geometry, 0);
        b.probeShape.reset();
        b.object.setCollisionShape(b.shape.get());
    }
    b.object.setWorldTransform(ToBt(b.worldRotation, b.worldCenter));
    if (b.inWorld) {
        cw.updateSingleAabb(&b.object);
    } else {
        backend_->AddLoose(b.object);
        b.inWorld = true;
        ++insertsSinceOptimize_;
    }
    return true;
}

void PhysicsWorld::SyncCollider(Collider& collider) {
    if (collider.body_) SyncBody(*collider.body_);
}

void PhysicsWorld::SyncDirty() {
    if (dirty_.empty()) return;
    // In registration-list order, as a pass over every collider would, so the tree's shape does
    // not depend on the order of the notices (no answer depends on it either; see README.md).
    syncing_.swap(dirty_);
    std::sort(syncing_.begin(), syncing_.end(),
              [](const ColliderBody* x, const ColliderBody* y) { return x->index < y->index; });
    for (size_t i = 0; i < syncing_.size(); ++i) {
        ColliderBody& b = *syncing_[i];
        b.dirty = false;
        SyncBody(b);
    }
    syncing_.clear();
}

void PhysicsWorld::SyncForQuery() {
    if (attachmentsDirty_) RefreshAttachments();
    for (ColliderBody* b : pending_) SyncBody(*b);
    SyncDirty();
    for (ColliderBody* b : movers_) SyncBody(*b);
    SettleBroadphase();
}

void PhysicsWorld::SettleBroadphase() {
    if (!backend_->unsettled()) return;
    if (backend_->Settle()) insertsSinceOptimize_ = 0;
}

// A scene's colliders entered the world loose; its open ends with one tree over all of them.
void PhysicsWorld::OnSceneLoaded() { SettleBroadphase(); }

void PhysicsWorld::SyncPhase() {
    SyncForQuery();
    pending_.clear();
    for (ColliderBody* b : outside_) SyncBody(*b);
    // A few resting colliders each phase, so a setting changed by code is seen in the end.
    size_t count = std::min(bodies_.size(), kSweepPerPhase);
    for (size_t i = 0; i < count; ++i) {
        if (sweepCursor_ >= bodies_.size()) sweepCursor_ = 0;
        SyncBody(*bodies_[sweepCursor_++]);
    }
    std::erase_if(outside_, [](ColliderBody* b) {
        if (b->inWorld) b->outside = false;
        return !b->outside;
    });
    SettleBroadphase();
    // Rebuild the broadphase tree after a large batch of insertions.
    int total = static_cast<int>(bodies_.size());
    if (insertsSinceOptimize_ > 64 && insertsSinceOptimize_ * 4 > total) {
        backend_->Rebuild();
        insertsSinceOptimize_ = 0;
    }
}

void PhysicsWorld::SyncAll() {
    if (attachmentsDirty_) RefreshAttachments();
    pending_.clear();
    for (ColliderBody* b : dirty_) b->dirty = false;
    dirty_.clear();
    for (size_t i = 0; i < bodies_.size(); ++i) SyncBody(*bodies_[i]);
    SettleBroadphase();
    std::erase_if(outside_, [](ColliderBody* b) {
        if (b->inWorld) b->outside = false;
        return !b->outside;
    });
}

void PhysicsWorld::SyncTransforms() { SyncAll(); }

// ---------------------------------------------------------------- frame hooks

void PhysicsWorld::OnAfterUpdate() { SyncPhase(); }

void PhysicsWorld::OnFixedStep() {
    SyncPhase();
    StepBodies(world().time().fixedDeltaTime);
    if (contactsFoundAt_ == contactInputs_) return;
    ++contactSearches_;
    FindContacts();
    // Behaviours told of contacts may change what the next step finds.
    contactsFoundAt_ = contactInputs_;
    DeliverContacts();
}

}  // namespace sg

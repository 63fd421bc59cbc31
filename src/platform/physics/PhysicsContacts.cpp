// Contacts of a physics step. Only moving colliders look for contacts: those with a rigid body
// (kinematic or not) or a character controller; two static colliders never meet. See
// README-contacts.md for the rules.
#include <algorithm>

#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/ColliderBody.h"
#include "platform/physics/detail/PhysicsBackend.h"
#include "platform/physics/detail/Scratch.h"
#include "platform/physics/detail/Tolerances.h"

namespace sg {

namespace {

ColliderBody& BodyOf(const btCollisionObject* object) {
    return *static_cast<ColliderBody*>(object->getUserPointer());
}

// Calls `fn` on every behaviour of the receivers (the collider's object, and its rigid body's
// when that is another object: a compound body), enabled or not (a disabled behaviour may want
// to wake up on a contact), while the object stays active and `other` lives.
template <class F>
void Notify(World& world, Collider& receiver, const Ref<Collider>& other, const char* what, F fn) {
    static ScratchLists<Ref<Behaviour>> lists;
    GameObject* receivers[2] = {&receiver.gameObject(), nullptr};
    if (Rigidbody* rb = receiver.attachedRigidbody(); rb && &rb->gameObject() != receivers[0])
        receivers[1] = &rb->gameObject();
    for (GameObject* go : receivers) {
        if (!go) break;
        ScratchLists<Ref<Behaviour>>::Lease targets(lists);
        for (const auto& c : go->components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) targets->emplace_back(b);
        for (const Ref<Behaviour>& ref : *targets) {
            Behaviour* b = ref.Get();
            Collider* o = other.Get();
            if (!o) return;
            if (!b || !b->gameObject().activeInHierarchy()) continue;
            world.Guard(b, what, [&] { fn(*b, *o); });
        }
    }
}

// The colliders whose bounds meet a mover's probe and that may pair with it.
struct Candidates : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        ColliderBody& other = BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (&other == self || &other.owner->gameObject() == &self->owner->gameObject()) return true;
        Rigidbody* rb = self->rigidbody.Get();
        if (rb && other.rigidbody.Get() == rb) return true;
        out->push_back(&other);
        return true;
    }
    const ColliderBody* self = nullptr;
    std::vector<ColliderBody*>* out = nullptr;
};

// Contact points of one probe against one collider (the exact narrow phase).
struct ContactCollector : btCollisionWorld::ContactResultCallback {
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        bool probeIsA = a->getCollisionObject() == probe;
        const btCollisionObject* other =
            probeIsA ? b->getCollisionObject() : a->getCollisionObject();
        // The probe is grown by kTouchDistance; the true distance is that much more.
        float distance = cp.getDistance() + kTouchDistance;
        Hit hit;
        hit.other = &BodyOf(other);
        hit.distance = distance;
        hit.point = FromBt(probeIsA ? cp.getPositionWorldOnB() : cp.getPositionWorldOnA());
        hit.normal = FromBt(probeIsA ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB);  // toward self
        hits->push_back(hit);
        return 0;
    }
    struct Hit {
        ColliderBody* other;
        float distance;
        Vector3 point, normal;
    };
    const btCollisionObject* probe = nullptr;
    std::vector<Hit>* hits = nullptr;
};

// Radius of the ball around the shape's centre that lies wholly inside it.
float InnerRadius(const ColliderShape& s) {
    switch (s.kind) {
        case ColliderShape::Kind::Box:
            return std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
        case ColliderShape::Kind::Sphere:
        case ColliderShape::Kind::Capsule:
            return s.radius;
        case ColliderShape::Kind::None:
            break;
    }
    return 0;
}

// Two shapes whose inner balls overlap by half are plainly touching: no narrow phase is needed
// to say so, and a penetration solver would spend long on the answer (bodies stacked in one
// place). Such a pair reports one contact midway between the centres.
bool DeeplyOverlapping(const ColliderBody& a, const ColliderBody& b) {
    float reach = 0.5f * (InnerRadius(a.geometry) + InnerRadius(b.geometry));
    return (a.worldCenter - b.worldCenter).sqrMagnitude() < reach * reach;
}

}  // namespace

Vector3 PhysicsWorld::VelocityOf(const ColliderBody& b) const {
    if (b.controller) return static_cast<const CharacterController*>(b.owner)->velocity();
    if (Rigidbody* rb = b.rigidbody.Get()) return rb->contactVelocity_;
    return Vector3::zero;
}

void PhysicsWorld::FindContacts() {
    static std::vector<ContactCollector::Hit> hits;
    static std::vector<ColliderBody*> candidates;
    SettleBroadphase();
    contactMovers_.clear();
    for (ColliderBody* b : movers_)
        if (b->inWorld) contactMovers_.push_back(b);
    std::sort(contactMovers_.begin(), contactMovers_.end(),
              [](auto* x, auto* y) { return x->id < y->id; });

    points_.clear();
    for (ColliderBody* m : contactMovers_) {
        if (!m->probeShape) m->probeShape = MakeBulletShape(m->geometry, kTouchDistance);
        btCollisionObject probe;
        probe.setCollisionShape(m->probeShape.get());
        probe.setWorldTransform(m->object.getWorldTransform());
        btVector3 low, high;
        m->probeShape->getAabb(probe.getWorldTransform(), low, high);
        candidates.clear();
        Candidates visitor;
        visitor.self = m;
        visitor.out = &candidates;
        backend_->broadphase.aabbTest(low, high, visitor);
        for (ColliderBody* o : candidates) {
            // A pair of two movers is found from the first of them.
            if (MovesItself(*o) && o->id < m->id) continue;
            bool trigger = IsTrigger(*m) || IsTrigger(*o);
            hits.clear();
            if (DeeplyOverlapping(*m, *o)) {
                Vector3 apart = m->worldCenter - o->worldCenter;
                ContactCollector::Hit& h = hits.emplace_back();
                h.other = o;
                h.distance = -1;
                h.point = (m->worldCenter + o->worldCenter) * 0.5f;
                h.normal = apart.sqrMagnitude() > 1e-12f ? apart.normalized() : Vector3::up;
            } else {
                ContactCollector collector;
                collector.probe = &probe;
                collector.hits = &hits;
                backend_->world.contactPairTest(&probe, &o->object, collector);
            }
            for (const auto& h : hits) {
                if (trigger ? h.distance > 0 : h.distance > kTouchDistance) continue;
                FoundPoint& p = points_.emplace_back();
                p.key = PairKey{std::min(m->id, o->id), std::max(m->id, o->id)};
                p.trigger = trigger;
                p.order = static_cast<uint32_t>(points_.size());
                p.point = h.point;
                p.normal = m->id == p.key.a ? h.normal : -h.normal;
            }
        }
    }
    // Pairs in id order, each pair's points in the order found.
    auto byPair = [](const FoundPoint& x, const FoundPoint& y) {
        if (!(x.key == y.key)) return x.key < y.key;
        return x.order < y.order;
    };
    if (!std::is_sorted(points_.begin(), points_.end(), byPair))
        std::sort(points_.begin(), points_.end(), byPair);
    triggers_.clear();
    collisions_.clear();
    for (uint32_t i = 0; i < points_.size(); ++i) {
        std::vector<Contact>& list = points_[i].trigger ? triggers_ : collisions_;
        if (!list.empty() && list.back().key == points_[i].key) {
            ++list.back().count;
        } else {
            list.push_back(Contact{points_[i].key, i, 1});
        }
    }
}

void PhysicsWorld::DeliverContacts() {
    nowTriggers_.clear();
    nowCollisions_.clear();
    for (const Contact& c : triggers_) nowTriggers_.push_back(c.key);
    for (const Contact& c : collisions_) nowCollisions_.push_back(c.key);

    exits_.clear();
    std::set_difference(triggerPairs_.begin(), triggerPairs_.end(), nowTriggers_.begin(),
                        nowTriggers_.end(), std::back_inserter(exits_));
    wasTouching_.swap(collisionPairs_);
    wasInside_.swap(triggerPairs_);
    triggerPairs_ = nowTriggers_;
    collisionPairs_ = nowCollisions_;

    // A pair whose collider left the world (disabled, deactivated, destroyed) is forgotten
    // without an exit.
    for (const PairKey& key : exits_) DeliverTrigger(key, false);
    for (const Contact& c : triggers_)
        if (!std::binary_search(wasInside_.begin(), wasInside_.end(), c.key))
            DeliverTrigger(c.key, true);
    for (const Contact& c : collisions_)
        if (!std::binary_search(wasTouching_.begin(), wasTouching_.end(), c.key))
            DeliverCollision(c);
}

void PhysicsWorld::DeliverTrigger(const PairKey& key, bool enter) {
    ColliderBody* a = Find(key.a);
    ColliderBody* b = Find(key.b);
    if (!a || !b || !a->inWorld || !b->inWorld) return;
    Ref<Collider> ra(a->owner), rb(b->owner);
    // The transcript names the volume and who came or went.
    Collider* volume = a->owner->isTrigger ? a->owner : b->owner;
    Collider* visitor = volume == a->owner ? b->owner : a->owner;
    world().transcript().Add("trigger", visitor->gameObject().Path() +
                                            (enter ? " entered " : " left ") +
                                            volume->gameObject().Path());
    const char* what = enter ? "OnTriggerEnter" : "OnTriggerExit";
    auto call = [enter](Behaviour& beh, Collider& other) {
        if (enter)
            beh.OnTriggerEnter(other);
        else
            beh.OnTriggerExit(other);
    };
    Notify(world(), *a->owner, rb, what, call);
    if (Collider* self = rb.Get()) Notify(world(), *self, ra, what, call);
}

void PhysicsWorld::DeliverCollision(const Contact& contact) {
    ColliderBody* a = Find(contact.key.a);
    ColliderBody* b = Find(contact.key.b);
    if (!a || !b || !a->inWorld || !b->inWorld) return;
    Ref<Collider> ra(a->owner), rb(b->owner);
    Vector3 va = VelocityOf(*a), vb = VelocityOf(*b);
    Collision forA, forB;
    forA.collider = b->owner;
    forA.relativeVelocity = vb - va;
    forB.collider = a->owner;
    forB.relativeVelocity = va - vb;
    for (uint32_t i = contact.first; i < contact.first + contact.count; ++i) {
        forA.contacts.push_back({points_[i].point, points_[i].normal});
        forB.contacts.push_back({points_[i].point, -points_[i].normal});
    }
    Notify(world(), *a->owner, rb, "OnCollisionEnter",
           [&](Behaviour& beh, Collider&) { beh.OnCollisionEnter(forA); });
    if (Collider* self = rb.Get())
        Notify(world(), *self, ra, "OnCollisionEnter",
               [&](Behaviour& beh, Collider&) { beh.OnCollisionEnter(forB); });
}

}  // namespace sg

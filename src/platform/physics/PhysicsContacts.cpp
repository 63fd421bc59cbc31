// Contacts of a physics step. Only moving colliders look for contacts: those with a rigid body
// (kinematic or not) or a character controller; two static colliders never meet. See
// README-contacts.md for the rules.
#include <algorithm>
#include <map>

#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/ColliderBody.h"
#include "platform/physics/detail/PhysicsBackend.h"
#include "platform/physics/detail/Tolerances.h"

namespace sg {

namespace {

ColliderBody& BodyOf(const btCollisionObject* object) {
    return *static_cast<ColliderBody*>(object->getUserPointer());
}

// The objects told about a contact of `collider`: its own, and its rigid body's when that is
// another object (a compound body).
std::vector<GameObject*> Receivers(Collider& collider) {
    std::vector<GameObject*> out{&collider.gameObject()};
    if (Rigidbody* rb = collider.attachedRigidbody(); rb && &rb->gameObject() != out[0])
        out.push_back(&rb->gameObject());
    return out;
}

// Calls `fn` on every behaviour of the receivers, enabled or not (a disabled behaviour may want
// to wake up on a contact), while the object stays active and `other` lives.
template <class F>
void Notify(World& world, Collider& receiver, const Ref<Collider>& other, const char* what, F fn) {
    for (GameObject* go : Receivers(receiver)) {
        std::vector<Ref<Behaviour>> targets;
        for (const auto& c : go->components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) targets.emplace_back(b);
        for (const Ref<Behaviour>& ref : targets) {
            Behaviour* b = ref.Get();
            Collider* o = other.Get();
            if (!o) return;
            if (!b || !b->gameObject().activeInHierarchy()) continue;
            world.Guard(b, what, [&] { fn(*b, *o); });
        }
    }
}

struct ContactCollector : btCollisionWorld::ContactResultCallback {
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ColliderBody& other =
            BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (&other == self || &other.owner->gameObject() == &self->owner->gameObject())
            return false;
        Rigidbody* rb = self->rigidbody.Get();
        return !(rb && other.rigidbody.Get() == rb);
    }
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
        hits.push_back(hit);
        return 0;
    }
    struct Hit {
        ColliderBody* other;
        float distance;
        Vector3 point, normal;
    };
    const ColliderBody* self = nullptr;
    const btCollisionObject* probe = nullptr;
    std::vector<Hit> hits;
};

}  // namespace

Vector3 PhysicsWorld::VelocityOf(const ColliderBody& b) const {
    if (b.controller) return static_cast<const CharacterController*>(b.owner)->velocity();
    if (Rigidbody* rb = b.rigidbody.Get()) return rb->contactVelocity_;
    return Vector3::zero;
}

void PhysicsWorld::FindContacts(std::vector<Contact>& triggers, std::vector<Contact>& collisions) {
    std::vector<ColliderBody*> movers;
    for (ColliderBody* b : hot_)
        if (b->inWorld && MovesItself(*b)) movers.push_back(b);
    std::sort(movers.begin(), movers.end(), [](auto* x, auto* y) { return x->id < y->id; });

    std::map<PairKey, Contact> triggerMap, collisionMap;
    for (ColliderBody* m : movers) {
        auto probeShape = MakeBulletShape(m->geometry, kTouchDistance);
        btCollisionObject probe;
        probe.setCollisionShape(probeShape.get());
        probe.setWorldTransform(m->object.getWorldTransform());
        ContactCollector collector;
        collector.self = m;
        collector.probe = &probe;
        backend_->world.contactTest(&probe, collector);
        for (const auto& h : collector.hits) {
            ColliderBody* o = h.other;
            // A pair of two movers is found from the first of them.
            if (MovesItself(*o) && o->id < m->id) continue;
            bool trigger = IsTrigger(*m) || IsTrigger(*o);
            if (trigger ? h.distance > 0 : h.distance > kTouchDistance) continue;
            PairKey key{std::min(m->id, o->id), std::max(m->id, o->id)};
            Contact& c = (trigger ? triggerMap : collisionMap)[key];
            c.key = key;
            c.points.push_back(h.point);
            c.normals.push_back(m->id == key.a ? h.normal : -h.normal);
        }
    }
    for (auto& [key, c] : triggerMap) triggers.push_back(std::move(c));
    for (auto& [key, c] : collisionMap) collisions.push_back(std::move(c));
}

void PhysicsWorld::DeliverContacts(std::vector<Contact>& triggers,
                                   std::vector<Contact>& collisions) {
    std::vector<PairKey> nowTriggers, nowCollisions;
    for (const Contact& c : triggers) nowTriggers.push_back(c.key);
    for (const Contact& c : collisions) nowCollisions.push_back(c.key);

    std::vector<PairKey> exits;
    std::set_difference(triggerPairs_.begin(), triggerPairs_.end(), nowTriggers.begin(),
                        nowTriggers.end(), std::back_inserter(exits));
    std::vector<PairKey> wasTouching = collisionPairs_;
    std::vector<PairKey> wasInside = triggerPairs_;
    triggerPairs_ = nowTriggers;
    collisionPairs_ = nowCollisions;

    // A pair whose collider left the world (disabled, deactivated, destroyed) is forgotten
    // without an exit.
    for (const PairKey& key : exits) DeliverTrigger(key, false);
    for (const Contact& c : triggers)
        if (!std::binary_search(wasInside.begin(), wasInside.end(), c.key))
            DeliverTrigger(c.key, true);
    for (const Contact& c : collisions)
        if (!std::binary_search(wasTouching.begin(), wasTouching.end(), c.key)) DeliverCollision(c);
}

void PhysicsWorld::DeliverTrigger(const PairKey& key, bool enter) {
    ColliderBody* a = Find(key.a);
    ColliderBody* b = Find(key.b);
    if (!a || !b || !a->inWorld || !b->inWorld) return;
    Ref<Collider> ra(a->owner), rb(b->owner);
    // The transcript names the volume and who came or went.
    Collider* volume = a->owner->isTrigger ? a->owner : b->owner;
    Collider* visitor = volume == a->owner ? b->owner : a->owner;
    world().transcript().Add("trigger", visitor->gameObject().Path() + (enter ? " entered " : " left ") +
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
    for (size_t i = 0; i < contact.points.size(); ++i) {
        forA.contacts.push_back({contact.points[i], contact.normals[i]});
        forB.contacts.push_back({contact.points[i], -contact.normals[i]});
    }
    Notify(world(), *a->owner, rb, "OnCollisionEnter",
           [&](Behaviour& beh, Collider&) { beh.OnCollisionEnter(forA); });
    if (Collider* self = rb.Get())
        Notify(world(), *self, ra, "OnCollisionEnter",
               [&](Behaviour& beh, Collider&) { beh.OnCollisionEnter(forB); });
}

}  // namespace sg

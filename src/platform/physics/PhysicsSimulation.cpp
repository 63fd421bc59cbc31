// The rigid-body step: a simple integrator of our own over Bullet's sweeps and contact tests.
// Gravity, forces and drag change the velocity; the body's solid colliders are swept along the
// step and stop at what they meet (losing the velocity into it, keeping the rest); then anything
// still overlapping pushes the body out.
#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/ColliderBody.h"
#include "platform/physics/detail/Filters.h"
#include "platform/physics/detail/NumberText.h"
#include "platform/physics/detail/Tolerances.h"

namespace sg {

namespace {

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Zeroes the world axes that `constraints` freezes; `firstBit` is FreezePositionX or
// FreezeRotationX.
Vector3 Freeze(Vector3 v, int constraints, int firstBit) {
    if (constraints & firstBit) v.x = 0;
    if (constraints & (firstBit << 1)) v.y = 0;
    if (constraints & (firstBit << 2)) v.z = 0;
    return v;
}

// Removes the part of `v` that points into the surface with normal `n`.
Vector3 Slide(const Vector3& v, const Vector3& n) {
    float into = Vector3::Dot(v, n);
    return into < 0 ? v - n * into : v;
}

}  // namespace

void PhysicsWorld::StepBodies(float dt) {
    if (attachmentsDirty_) RefreshAttachments();
    // A copy kept between steps: stepping a body calls no script, but stay safe if one ever does.
    static std::vector<Rigidbody*> bodies;
    bodies = rigidbodies_;
    // Each body's colliders, found in one pass: by body, then in the order of the movers' list.
    stepColliders_.clear();
    for (size_t i = 0; i < movers_.size(); ++i)
        if (Rigidbody* rb = movers_[i]->rigidbody.Get()) stepColliders_.push_back({rb, i});
    std::sort(stepColliders_.begin(), stepColliders_.end());
    for (Rigidbody* rb : bodies)
        if (rb->alive() && rb->isActiveAndEnabled()) StepBody(*rb, dt);
    bodies.clear();
}

void PhysicsWorld::StepBody(Rigidbody& rb, float dt) {
    Transform& t = rb.transform();
    static std::vector<ColliderBody*> solids, all;  // kept between steps: no allocation
    solids.clear();
    all.clear();
    auto first = std::lower_bound(stepColliders_.begin(), stepColliders_.end(),
                                  std::pair<Rigidbody*, size_t>{&rb, 0});
    for (auto it = first; it != stepColliders_.end() && it->first == &rb; ++it) {
        ColliderBody* b = movers_[it->second];
        all.push_back(b);
        if (b->inWorld && !IsTrigger(*b)) solids.push_back(b);
    }
    auto syncColliders = [&] {
        for (ColliderBody* b : all) SyncBody(*b);
    };
    auto clearPending = [&] {
        rb.pendingAcceleration_ = rb.pendingVelocity_ = Vector3::zero;
        rb.pendingAngularAcceleration_ = rb.pendingAngularVelocity_ = Vector3::zero;
        rb.hasMovePosition_ = rb.hasMoveRotation_ = false;
    };

    if (rb.isKinematic) {
        Vector3 before = t.position();
        if (rb.hasMovePosition_) t.SetPosition(rb.movePosition_);
        if (rb.hasMoveRotation_) t.SetRotation(rb.moveRotation_);
        rb.contactVelocity_ = dt > 0 ? (t.position() - before) / dt : Vector3::zero;
        clearPending();
        syncColliders();
        return;
    }

    if (!(rb.mass > 0) && !rb.massWarned_) {
        rb.massWarned_ = true;
        Debug::LogWarning("Rigidbody on '" + rb.gameObject().Path() + "': mass " +
                          NumberText(rb.mass) + " must be positive; forces act as on a mass of 1");
    }
    Vector3 v = rb.velocity + rb.pendingAcceleration_ * dt + rb.pendingVelocity_;
    if (rb.useGravity) v += gravity * dt;
    v *= std::max(0.0f, 1 - rb.drag * dt);
    v = Freeze(v, rb.constraints, FreezePositionX);
    Vector3 w =
        rb.angularVelocity + rb.pendingAngularAcceleration_ * dt + rb.pendingAngularVelocity_;
    w *= std::max(0.0f, 1 - rb.angularDrag * dt);
    w = Freeze(w, rb.constraints, FreezeRotationX);
    if (!Finite(v)) v = Vector3::zero;
    if (!Finite(w)) w = Vector3::zero;
    bool teleport = rb.hasMovePosition_;
    Vector3 teleportTo = rb.movePosition_;
    bool turnTo = rb.hasMoveRotation_;
    Quaternion turnTarget = rb.moveRotation_;
    clearPending();
    rb.contactVelocity_ = v;

    if (turnTo) {
        t.SetRotation(turnTarget);
    } else if (w.sqrMagnitude() > 1e-12f) {
        float speed = w.magnitude();
        t.SetRotation(Quaternion::AngleAxis(speed * dt * Mathf::Rad2Deg, w / speed) * t.rotation());
    }
    if (teleport) t.SetPosition(teleportTo);
    syncColliders();

    Vector3 remaining = v * dt;
    for (int pass = 0; pass < 3 && remaining.sqrMagnitude() > 1e-12f; ++pass) {
        float length = remaining.magnitude();
        Vector3 dir = remaining / length;
        ShapeHit nearest;
        bool blocked = false;
        for (ColliderBody* b : solids) {
            ObstacleFilter filter;
            filter.self = b;
            filter.body = &rb;
            ShapeHit hit;
            if (Sweep(*b, b->worldCenter, dir, length, filter, hit) &&
                (!blocked || hit.distance < nearest.distance)) {
                nearest = hit;
                blocked = true;
            }
        }
        if (!blocked) {
            t.SetPosition(t.position() + remaining);
            syncColliders();
            break;
        }
        float travel = std::max(0.0f, nearest.distance - kContactGap);
        t.SetPosition(t.position() + dir * travel);
        syncColliders();
        v = Freeze(Slide(v, nearest.normal), rb.constraints, FreezePositionX);
        remaining =
            Freeze(Slide(dir * (length - travel), nearest.normal), rb.constraints, FreezePositionX);
    }

    for (int pass = 0; pass < 4; ++pass) {
        Vector3 push, bestPush;
        float depth = 0, deepest = 0;
        for (ColliderBody* b : solids) {
            ObstacleFilter filter;
            filter.self = b;
            filter.body = &rb;
            if (DeepestPenetration(*b, b->worldCenter, filter, push, depth) && depth > deepest) {
                deepest = depth;
                bestPush = push;
            }
        }
        if (deepest <= 0) break;
        Vector3 move = Freeze(bestPush * (deepest + kContactGap), rb.constraints, FreezePositionX);
        if (move.sqrMagnitude() < 1e-12f) break;
        t.SetPosition(t.position() + move);
        syncColliders();
        v = Slide(v, bestPush);
    }

    rb.velocity = v;
    rb.angularVelocity = w;
}

}  // namespace sg

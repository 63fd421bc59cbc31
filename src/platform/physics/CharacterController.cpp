// The controller's move runs in three passes over Bullet capsule sweeps:
//   up:   the upward part of the motion, plus stepOffset when there is sideways motion;
//   side: the sideways part, sliding along what it meets (a few passes). While raised for a step
//         everything met is a wall; otherwise surfaces up to slopeLimit are slid up as ramps;
//   down: the downward part, plus the height raised for the step, onto what lies below.
// A step that lands on something higher than stepOffset above the feet, or higher up on ground
// steeper than slopeLimit, is undone: the move is redone without it.
#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/CapsuleShape.h"
#include "platform/physics/detail/ColliderBody.h"
#include "platform/physics/detail/RayShapes.h"
#include "platform/physics/detail/Scratch.h"
#include "platform/physics/detail/Tolerances.h"

namespace sg {

namespace {

constexpr int kSidePasses = 4;

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Height of the normal of the ground under a contact. Over an edge the contact normal leans
// toward the controller; the face just beyond the contact tells whether the ground is walkable.
float GroundNormalY(const PhysicsWorld::ShapeHit& hit, const Vector3& centre) {
    const ColliderBody* b = hit.collider ? hit.collider->physicsBody() : nullptr;
    if (!b || !b->inWorld) return hit.normal.y;
    Vector3 away = hit.point - centre;
    away.y = 0;
    Vector3 origin = hit.point + away.normalized() * 0.01f + Vector3::up * 0.05f;
    float t;
    Vector3 n;
    if (!RayShape(b->geometry, b->inverseRotation * (origin - b->worldCenter),
                  b->inverseRotation * Vector3::down, 0.1f, t, n))
        return hit.normal.y;
    return (b->worldRotation * n).y;
}

struct MoveResult {
    Vector3 centre;
    int flags = CollisionNone;
    bool badStep = false;  // the step landed on something too high or too steep
    std::vector<ControllerColliderHit>* hits = nullptr;  // kept between moves: no allocation
};

class Mover {
public:
    Mover(PhysicsWorld& physics, CharacterController& cc) : physics_(physics), cc_(cc) {
        minWalkableY_ = std::cos(Mathf::Clamp(cc.slopeLimit, 0.0f, 90.0f) * Mathf::Deg2Rad);
    }

    // Fills `r` (whose hit list is cleared first).
    void Run(MoveResult& r, const Vector3& start, const Vector3& motion, float step) {
        r.flags = CollisionNone;
        r.badStep = false;
        r.hits->clear();
        const ColliderShape& shape = cc_.physicsBody()->geometry;
        float startFeet = start.y - shape.halfSegment - shape.radius;
        r.centre = start;
        float up = std::max(0.0f, motion.y), down = std::max(0.0f, -motion.y);
        Vector3 side(motion.x, 0, motion.z);
        float raise = side.sqrMagnitude() > 1e-12f ? std::max(0.0f, step) : 0.0f;

        float raised = 0;
        if (up + raise > 0) {
            float travelled = Cast(r, Vector3::up, up + raise, up > 0);
            if (travelled < up + raise && up > 0) r.flags |= CollidedAbove;
            raised = std::max(0.0f, travelled - up);
        }

        Vector3 remaining = side;
        for (int pass = 0; pass < kSidePasses && remaining.sqrMagnitude() > 1e-12f; ++pass) {
            float length = remaining.magnitude();
            Vector3 dir = remaining / length;
            PhysicsWorld::ShapeHit hit;
            if (!physics_.SweepController(cc_, r.centre, dir, length, hit)) {
                r.centre += remaining;
                break;
            }
            float travel = std::max(0.0f, hit.distance - kContactGap);
            r.centre += dir * travel;
            Record(r, hit, dir, travel);
            Vector3 n = hit.normal;
            if (raised > 0 || n.y < minWalkableY_) {
                n.y = 0;
                r.flags |= CollidedSides;
                if (n.sqrMagnitude() < 1e-8f) break;
                n = n.normalized();
            } else {
                r.flags |= n.y > 1e-3f    ? CollidedBelow
                           : n.y < -1e-3f ? CollidedAbove
                                          : CollidedSides;
            }
            remaining = dir * (length - travel);
            float into = Vector3::Dot(remaining, n);
            if (into < 0) remaining -= n * into;
            // Never slide back against the way the move was going.
            if (Vector3::Dot(remaining, side) <= 0) break;
        }

        float drop = raised + down;
        if (drop > 0) {
            PhysicsWorld::ShapeHit hit;
            if (physics_.SweepController(cc_, r.centre, Vector3::down, drop, hit)) {
                float travel = std::max(0.0f, hit.distance - kContactGap);
                r.centre.y -= travel;
                Record(r, hit, Vector3::down, travel);
                r.flags |= hit.normal.y > 1e-3f ? CollidedBelow : CollidedSides;
                if (raised > 0 && (hit.point.y - startFeet > step + 1e-3f ||
                                   (r.centre.y > start.y + 1e-4f &&
                                    GroundNormalY(hit, r.centre) < minWalkableY_)))
                    r.badStep = true;
            } else {
                r.centre.y -= drop;
            }
        }
    }

private:
    // Sweeps straight along `dir`; returns how far it went.
    float Cast(MoveResult& r, const Vector3& dir, float distance, bool report) {
        PhysicsWorld::ShapeHit hit;
        if (!physics_.SweepController(cc_, r.centre, dir, distance, hit)) {
            r.centre += dir * distance;
            return distance;
        }
        float travel = std::max(0.0f, hit.distance - kContactGap);
        r.centre += dir * travel;
        if (report) Record(r, hit, dir, travel);
        return travel;
    }

    void Record(MoveResult& r, const PhysicsWorld::ShapeHit& hit, const Vector3& dir,
                float travel) {
        ControllerColliderHit h;
        h.controller = &cc_;
        h.collider = hit.collider;
        h.point = hit.point;
        h.normal = hit.normal;
        h.moveDirection = dir;
        h.moveLength = travel;
        r.hits->push_back(h);
    }

    PhysicsWorld& physics_;
    CharacterController& cc_;
    float minWalkableY_;
};

}  // namespace

std::string CharacterController::BuildShape(const Vector3& scale, ColliderShape& out) const {
    float across = std::max(std::fabs(scale.x), std::fabs(scale.z));
    return BuildCapsule(radius, height, std::fabs(scale.y), across, 1, out);
}

int CharacterController::Move(const Vector3& motion) {
    if (!isActiveAndEnabled()) {
        if (!inactiveWarned_) {
            inactiveWarned_ = true;
            Debug::LogWarning("CharacterController on '" + gameObject().Path() +
                              "': Move on a controller that is disabled or inactive does nothing");
        }
        return CollisionNone;
    }
    World& world = gameObject().world();
    PhysicsWorld& physics = world.Service<PhysicsWorld>();
    const TimeState& time = world.time();
    float dt = time.inFixedStep ? time.fixedDeltaTime : time.deltaTime;
    physics.SyncForQuery();

    ColliderBody* body = physicsBody();
    Vector3 m = Finite(motion) ? motion : Vector3::zero;
    if (!body || !body->inWorld) {
        // Left out of physics (a bad size): it still moves, through everything.
        transform().SetPosition(transform().position() + m);
        flags_ = CollisionNone;
        velocity_ = dt > 0 ? m / dt : Vector3::zero;
        return flags_;
    }

    // A behaviour told of a hit may move this or another controller: each nesting level has its
    // own lists.
    static ScratchLists<ControllerColliderHit> hitLists;
    static ScratchLists<Ref<Behaviour>> targetLists;
    ScratchLists<ControllerColliderHit>::Lease hits(hitLists);
    Vector3 start = body->worldCenter;
    Vector3 from = physics.Depenetrate(*this, start);
    MoveResult result;
    result.centre = from;
    result.hits = &*hits;
    if (m.sqrMagnitude() > 0) {
        Mover mover(physics, *this);
        mover.Run(result, from, m, stepOffset);
        if (result.badStep) mover.Run(result, from, m, 0);
    }
    Vector3 delta = result.centre - start;
    transform().SetPosition(transform().position() + delta);
    physics.SyncCollider(*this);
    flags_ = result.flags;
    velocity_ = dt > 0 ? delta / dt : Vector3::zero;

    Ref<CharacterController> self(this);
    for (ControllerColliderHit& hit : *hits) {
        if (!self) break;
        ScratchLists<Ref<Behaviour>>::Lease targets(targetLists);
        for (const auto& c : gameObject().components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) targets->emplace_back(b);
        for (const Ref<Behaviour>& ref : *targets) {
            Behaviour* b = ref.Get();
            if (!self || !hit.collider->alive()) break;
            if (b)
                world.Guard(b, "OnControllerColliderHit", [&] { b->OnControllerColliderHit(hit); });
        }
    }
    return flags_;
}

bool CharacterController::SimpleMove(const Vector3& speed) {
    World& world = gameObject().world();
    const TimeState& time = world.time();
    float dt = time.inFixedStep ? time.fixedDeltaTime : time.deltaTime;
    float g = world.Service<PhysicsWorld>().gravity.y;
    fallSpeed_ = isGrounded() ? g * dt : fallSpeed_ + g * dt;
    Move(Vector3(speed.x * dt, fallSpeed_ * dt, speed.z * dt));
    if (isGrounded()) fallSpeed_ = 0;
    return isGrounded();
}

}  // namespace sg

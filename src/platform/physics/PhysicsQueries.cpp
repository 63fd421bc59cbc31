// Ray casts, overlaps and shape sweeps.
#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/ColliderBody.h"
#include "platform/physics/detail/Filters.h"
#include "platform/physics/detail/PhysicsBackend.h"
#include "platform/physics/detail/RayShapes.h"
#include "platform/physics/detail/Tolerances.h"

namespace sg {

namespace {

// Broadphase rays are clipped here; the exact shape test still honours the full length.
constexpr float kFarReach = 1e6f;

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Valid only for objects whose user pointer was set to their ColliderBody. The probes built on the
// stack below have none, so the collectors first work out which side is the probe and call this on
// the other.
ColliderBody& BodyOf(const btCollisionObject* object) {
    return *static_cast<ColliderBody*>(object->getUserPointer());
}

// Visits the broadphase leaves along a ray and tests each candidate's exact shape.
template <class OnHit>
struct RayVisitor : btBroadphaseRayCallback {
    RayVisitor(const Vector3& origin_, const Vector3& direction_, float maxDistance_,
               int layerMask_, bool triggers_, OnHit& onHit_)
        : origin(origin_),
          direction(direction_),
          maxDistance(maxDistance_),
          layerMask(layerMask_),
          triggers(triggers_),
          onHit(onHit_) {
        // The slab test needs the inverse direction and its signs. An axis the ray does not move
        // along gets a huge positive inverse instead of a division by zero.
        btVector3 d = ToBt(direction);
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = d[i] == 0 ? BT_LARGE_FLOAT : 1 / d[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        // A little past the end: a box whose face lies exactly at maxDistance has its bounds there
        // too, and the broadphase test is strict.
        m_lambda_max = std::min(maxDistance, kFarReach) * (1 + 1e-5f) + 1e-3f;
    }
    // Returning true keeps the traversal going. The reach is not shortened after a hit, so onHit
    // sees each accepted collider the ray meets, in tree order, and the callers must pick or sort.
    bool process(const btBroadphaseProxy* proxy) override {
        ColliderBody& b = BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!AcceptQuery(b, layerMask, triggers)) return true;
        // The ray is turned into the shape's own frame, where the shape is centred and
        // axis-aligned. Rotation and translation keep lengths, so t is also the world distance;
        // only the normal has to be turned back.
        Vector3 o = b.inverseRotation * (origin - b.worldCenter);
        Vector3 d = b.inverseRotation * direction;
        float t;
        Vector3 n;
        if (RayShape(b.geometry, o, d, maxDistance, t, n)) onHit(b, t, b.worldRotation * n);
        return true;
    }
    Vector3 origin, direction;
    float maxDistance;
    int layerMask;
    bool triggers;
    OnHit& onHit;
};

template <class OnHit>
void CastRay(PhysicsBackend& backend, const Vector3& origin, const Vector3& direction,
             float maxDistance, int layerMask, bool triggers, OnHit onHit) {
    // The visitor refers to this function's own copy of onHit, which lives until rayTest is done.
    RayVisitor<OnHit> visitor(origin, direction, maxDistance, layerMask, triggers, onHit);
    btVector3 from = ToBt(origin);
    // Uses the clipped reach, so an infinite maxDistance still gives a finite end point. For
    // maxDistance 10 the broadphase ray is about 10.0011 long.
    btVector3 to = ToBt(origin + direction * visitor.m_lambda_max);
    backend.broadphase.rayTest(from, to, visitor);
}

// An explicit choice in the query wins; the world's flag counts only for UseGlobal.
bool HitsTriggers(QueryTriggerInteraction q, bool global) {
    return q == QueryTriggerInteraction::Collide ||
           (q == QueryTriggerInteraction::UseGlobal && global);
}

// Expects a unit direction, or distance and point would disagree.
RaycastHit MakeHit(const ColliderBody& b, const Vector3& origin, const Vector3& direction, float t,
                   const Vector3& n) {
    RaycastHit hit;
    hit.collider = b.owner;
    hit.distance = t;
    hit.point = origin + direction * t;
    hit.normal = n;
    return hit;
}

// Gathers ids, one per contact point, so the same collider can appear several times; OverlapSphere
// removes the repeats.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    explicit OverlapCollector(std::function<bool(const ColliderBody&)> accept_)
        : accept(std::move(accept_)) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return accept(BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // Contact points can also be reported for shapes still slightly apart. The small tolerance
        // lets exact touching count despite rounding.
        if (cp.getDistance() > 1e-5f) return 0;
        const btCollisionObject* other =
            a->getCollisionObject() == probe ? b->getCollisionObject() : a->getCollisionObject();
        found.push_back(BodyOf(other).id);
        return 0;
    }
    std::function<bool(const ColliderBody&)> accept;
    const btCollisionObject* probe = nullptr;
    std::vector<uint64_t> found;
};

// Keeps the earliest blocking hit of a sweep. The predicate is held by reference, so it must be a
// named std::function that outlives the collector; a lambda passed directly would become a
// temporary and dangle.
struct SweepCollector : btCollisionWorld::ConvexResultCallback {
    SweepCollector(const std::function<bool(const ColliderBody&)>& accept_,
                   const btVector3& direction_)
        : accept(accept_), direction(direction_) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return accept(BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r,
                             bool normalInWorldSpace) override {
        // Normals may arrive in the hit object's frame and must be in world space before being
        // compared with the sweep direction.
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                               r.m_hitNormalLocal;
        // A surface the shape moves along or away from does not stop it.
        if (n.dot(direction) > -1e-4f) return m_closestHitFraction;
        ColliderBody& b = BodyOf(r.m_hitCollisionObject);
        // Equal hits go to the collider registered first, as ray casts do, so the answer does
        // not depend on the order the broadphase visits its leaves in.
        if (hit && (r.m_hitFraction > fraction || (r.m_hitFraction == fraction && b.id > hit->id)))
            return m_closestHitFraction;
        hit = &b;
        fraction = r.m_hitFraction;
        normal = n;
        point = r.m_hitPointLocal;
        // Bullet passes on only hits nearer than this: just above the best, so an equal one is
        // still seen.
        m_closestHitFraction = std::nextafter(fraction, btScalar(2));
        return m_closestHitFraction;
    }
    const std::function<bool(const ColliderBody&)>& accept;
    btVector3 direction;
    ColliderBody* hit = nullptr;
    btScalar fraction = 1;
    btVector3 normal, point;
};

}  // namespace

// Finds the nearest hit by letting CastRay report every candidate and keeping the best. The hit
// record is written only on success.
bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                           int layerMask, QueryTriggerInteraction q, RaycastHit* hit) {
    Vector3 dir = direction.normalized();
    // The negated comparison also rejects a NaN length, while infinity passes.
    if (!Finite(origin) || !Finite(dir) || dir.sqrMagnitude() == 0 || !(maxDistance > 0))
        return false;
    SyncForQuery();
    bool triggers = HitsTriggers(q, queriesHitTriggers);
    const ColliderBody* best = nullptr;
    float bestT = 0;
    Vector3 bestN;
    CastRay(*backend_, origin, dir, maxDistance, layerMask, triggers,
            [&](const ColliderBody& b, float t, const Vector3& n) {
                // Equal distances go to the lower id, which makes the answer independent of tree
                // order: hits at 4 (id 9), 3 (id 7) and 3 (id 2) end with id 2.
                if (best && (t > bestT || (t == bestT && b.id > best->id))) return;
                best = &b;
                bestT = t;
                bestN = n;
            });
    if (!best) return false;
    if (hit) *hit = MakeHit(*best, origin, dir, bestT, bestN);
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, int layerMask,
                                                 QueryTriggerInteraction q) {
    std::vector<RaycastHit> hits;
    Vector3 dir = direction.normalized();
    if (!Finite(origin) || !Finite(dir) || dir.sqrMagnitude() == 0 || !(maxDistance > 0))
        return hits;
    SyncForQuery();
    bool triggers = HitsTriggers(q, queriesHitTriggers);
    // The id travels beside each hit because the sort needs it to break ties in distance.
    std::vector<std::pair<uint64_t, RaycastHit>> found;
    CastRay(*backend_, origin, dir, maxDistance, layerMask, triggers,
            [&](const ColliderBody& b, float t, const Vector3& n) {
                found.emplace_back(b.id, MakeHit(b, origin, dir, t, n));
            });
    std::sort(found.begin(), found.end(), [](const auto& x, const auto& y) {
        return x.second.distance != y.second.distance ? x.second.distance < y.second.distance
                                                      : x.first < y.first;
    });
    for (auto& [id, h] : found) hits.push_back(h);
    return hits;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& position, float radius,
                                                   int layerMask, QueryTriggerInteraction q) {
    std::vector<Collider*> out;
    // Written so that a NaN radius fails as well as a negative one. Zero is allowed and is raised
    // to 1e-4 below, so it acts as a point test.
    if (!Finite(position) || !(radius >= 0) || !std::isfinite(radius)) return out;
    SyncForQuery();
    bool triggers = HitsTriggers(q, queriesHitTriggers);
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(ToBt(Quaternion::identity(), position));
    OverlapCollector collector(
        [&](const ColliderBody& b) { return AcceptQuery(b, layerMask, triggers); });
    collector.probe = &probe;
    backend_->world.contactTest(&probe, collector);
    // Sorting makes repeats adjacent for unique and sets the result order: ids 7, 3, 7 become 3,
    // 7.
    std::sort(collector.found.begin(), collector.found.end());
    collector.found.erase(std::unique(collector.found.begin(), collector.found.end()),
                          collector.found.end());
    for (uint64_t id : collector.found)
        if (ColliderBody* b = Find(id)) out.push_back(b->owner);
    return out;
}

// Moves the body's shape from centre along direction without moving the body itself, so callers
// can try positions. The direction must be of unit length for hit.distance to be in world units.
// On false, hit is left as it was.
bool PhysicsWorld::Sweep(const ColliderBody& shape, const Vector3& centre, const Vector3& direction,
                         float distance, const ObstacleFilter& filter, ShapeHit& hit) {
    if (!(distance > 0) || !shape.shape || !Finite(centre) || !Finite(direction) ||
        direction.sqrMagnitude() == 0)
        return false;
    SettleBroadphase();
    // Both ends share one rotation, so the sweep is a pure translation.
    btTransform from = ToBt(shape.worldRotation, centre);
    btTransform to = ToBt(shape.worldRotation, centre + direction * distance);
    std::function<bool(const ColliderBody&)> accept = [&](const ColliderBody& b) {
        return filter.Accept(b);
    };
    SweepCollector collector(accept, ToBt(direction));
    backend_->world.convexSweepTest(shape.shape.get(), from, to, collector, 0);
    if (!collector.hit) return false;
    hit.collider = collector.hit->owner;
    // The fraction is a share of the path: 0.25 of a sweep of 2 units is a distance of 0.5.
    hit.distance = collector.fraction * distance;
    hit.normal = FromBt(collector.normal).normalized();
    hit.point = FromBt(collector.point);
    return true;
}

// Sweeps the controller's own shape, with its body and transform given to the filter. A controller
// outside the physics world meets nothing and gets false.
bool PhysicsWorld::SweepController(const CharacterController& controller, const Vector3& centre,
                                   const Vector3& direction, float distance, ShapeHit& hit) {
    const ColliderBody* b = controller.physicsBody();
    if (!b || !b->inWorld) return false;
    ObstacleFilter filter;
    filter.self = b;
    filter.subtree = &controller.transform();
    return Sweep(*b, centre, direction, distance, filter, hit);
}

// Returns a corrected centre and leaves the controller where it is; the caller has to apply the
// result. A controller outside the physics world gets its centre back unchanged.
Vector3 PhysicsWorld::Depenetrate(const CharacterController& controller, const Vector3& centre) {
    const ColliderBody* b = controller.physicsBody();
    if (!b || !b->inWorld) return centre;
    ObstacleFilter filter;
    filter.self = b;
    filter.subtree = &controller.transform();
    Vector3 c = centre;
    // Each pass resolves only the deepest overlap, and that push may press the shape into a
    // neighbour, so the new place is tested again. Four passes bound the work when obstacles push
    // against each other; the position after the last push is not tested.
    for (int pass = 0; pass < 4; ++pass) {
        Vector3 push;
        float depth = 0;
        if (!DeepestPenetration(*b, c, filter, push, depth)) break;
        // The extra gap leaves the shape just clear of the surface instead of exactly on it.
        c += push * (depth + kContactGap);
    }
    return c;
}

// Tests the shape at centre and reports the single deepest overlap as a unit push direction and a
// depth. Both outputs are written only when it returns true.
bool PhysicsWorld::DeepestPenetration(const ColliderBody& shape, const Vector3& centre,
                                      const ObstacleFilter& filter, Vector3& push, float& depth) {
    struct Deepest : btCollisionWorld::ContactResultCallback {
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return filter->Accept(
                BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)));
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                                 const btCollisionObjectWrapper* b, int, int) override {
            // Bullet gives overlap as a negative distance, so -0.03 becomes a depth of 0.03.
            float d = -cp.getDistance();
            bool probeIsA = a->getCollisionObject() == probe;
            uint64_t id = BodyOf(probeIsA ? b->getCollisionObject() : a->getCollisionObject()).id;
            // Equal depths go to the collider registered first (within one collider, to its first
            // point), whatever order the broadphase visits them in.
            if (d < deepest || (d == deepest && (!deepestId || id >= deepestId))) return 0;
            deepest = d;
            deepestId = id;
            // The normal on B points toward A.
            btVector3 n = probeIsA ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
            // Points from the obstacle toward the probe, which is the way out.
            direction = FromBt(n);
            return 0;
        }
        const ObstacleFilter* filter = nullptr;
        const btCollisionObject* probe = nullptr;
        // Starting at the slop makes shallower overlaps lose the comparison above, so resting
        // contact does not cause a push.
        float deepest = kPenetrationSlop;
        uint64_t deepestId = 0;  // 0 while nothing is deeper than the slop
        Vector3 direction;
    };
    SettleBroadphase();
    btCollisionObject probe;
    probe.setCollisionShape(shape.shape.get());
    probe.setWorldTransform(ToBt(shape.worldRotation, centre));
    Deepest cb;
    cb.filter = &filter;
    cb.probe = &probe;
    backend_->world.contactTest(&probe, cb);
    // A near-zero normal gives no usable direction to push along, so it counts as no penetration.
    if (cb.deepest <= kPenetrationSlop || cb.direction.sqrMagnitude() < 1e-8f) return false;
    push = cb.direction.normalized();
    depth = cb.deepest;
    return true;
}

}  // namespace sg

#pragma once
// The physics service of a world: keeps the colliders in a collision world (Bullet underneath),
// answers queries, steps the rigid bodies, reports contacts and clicks on objects.
//
// Colliders are brought up to date with their objects before every query and physics step.
// Those that move with a body or a controller, and static ones seen moving lately, are checked at
// every query; the rest are checked once per frame phase (frame start, each fixed step, after
// Update), so a scene with thousands of static colliders pays nothing per query.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/WorldSystem.h"
#include "platform/math/Math.h"
#include "platform/physics/RaycastHit.h"

namespace sg {

class CharacterController;
class Collider;
class GameObject;
class Rigidbody;
struct ColliderBody;
struct PhysicsBackend;

class PhysicsWorld : public WorldSystem {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    Vector3 gravity{0, -9.81f, 0};
    bool queriesHitTriggers = true;

    void OnFrameStart() override;   // sync, then a click of pointer button 0 picks an object
    void OnFixedStep() override;    // rigid bodies, then contacts
    void OnAfterUpdate() override;  // sync

    // Sends OnMouseDown to the active, enabled behaviours of `object`, in component order.
    void DeliverMouseDown(GameObject& object);
    // Casts the main camera's ray through `screenPoint` (pixels, origin bottom left) and clicks
    // the object of the collider it hits. False without a main camera or a hit.
    bool PickAndClick(const Vector2& screenPoint);

    // ---- queries (the Physics facade) ----
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                 QueryTriggerInteraction q, RaycastHit* hit);
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                       float maxDistance, int layerMask, QueryTriggerInteraction q);
    std::vector<Collider*> OverlapSphere(const Vector3& position, float radius, int layerMask,
                                         QueryTriggerInteraction q);
    void SyncTransforms();
    // Colliders now in the collision world (enabled, active and with a sound shape).
    int colliderCount() const;

    // ---- used by the physics components ----
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);

    struct ShapeHit {
        Collider* collider = nullptr;
        float distance = 0;
        Vector3 point;
        Vector3 normal;
    };
    // Sweeps the controller's capsule from `centre` along the unit `direction` against solid
    // colliders other than its own object's; the nearest hit moving into a surface.
    bool SweepController(const CharacterController& controller, const Vector3& centre,
                         const Vector3& direction, float distance, ShapeHit& hit);
    // Pushes the controller's capsule at `centre` out of solid colliders; returns the new centre.
    Vector3 Depenetrate(const CharacterController& controller, const Vector3& centre);
    // Brings the colliders that are checked at every query up to date.
    void SyncForQuery();
    void SyncCollider(Collider& collider);

private:
    struct PairKey {
        uint64_t a = 0, b = 0;  // collider ids, a < b
        bool operator==(const PairKey&) const = default;
        bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
    };
    struct Contact {
        PairKey key;
        std::vector<Vector3> points;
        std::vector<Vector3> normals;  // toward the collider with id key.a
    };
    struct ObstacleFilter;

    void SyncAll();
    bool SyncBody(ColliderBody& body);
    void RefreshAttachments();
    void SetHot(ColliderBody& body, bool hot);
    bool MovesItself(const ColliderBody& body) const;
    void Warn(ColliderBody& body, const std::string& problem);
    ColliderBody* Find(uint64_t id) const;

    bool Sweep(const ColliderBody& shape, const Vector3& centre, const Vector3& direction,
               float distance, const ObstacleFilter& filter, ShapeHit& hit);
    bool DeepestPenetration(const ColliderBody& shape, const Vector3& centre,
                            const ObstacleFilter& filter, Vector3& push, float& depth);

    void StepBodies(float dt);
    void StepBody(Rigidbody& body, float dt);
    void FindContacts(std::vector<Contact>& triggers, std::vector<Contact>& collisions);
    void DeliverContacts(std::vector<Contact>& triggers, std::vector<Contact>& collisions);
    void DeliverTrigger(const PairKey& key, bool enter);
    void DeliverCollision(const Contact& contact);
    Vector3 VelocityOf(const ColliderBody& body) const;

    std::unique_ptr<PhysicsBackend> backend_;
    std::vector<std::unique_ptr<ColliderBody>> bodies_;  // registered colliders, any order
    std::unordered_map<uint64_t, ColliderBody*> byId_;
    std::vector<ColliderBody*> pending_;   // registered since the last sync
    std::vector<ColliderBody*> hot_;       // checked at every query
    std::vector<Rigidbody*> rigidbodies_;  // enabled bodies, in the order they were enabled
    uint64_t nextId_ = 1;
    bool attachmentsDirty_ = false;
    int insertsSinceOptimize_ = 0;
    std::vector<PairKey> triggerPairs_;    // sorted
    std::vector<PairKey> collisionPairs_;  // sorted
};

}  // namespace sg

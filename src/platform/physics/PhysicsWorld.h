#pragma once
// The physics service of a world: keeps the colliders in a collision world (Bullet underneath),
// answers queries, steps the rigid bodies, reports contacts and clicks on objects.
//
// Colliders follow their objects through the transforms' change notices: a collider whose
// transform (or an ancestor's) changed is marked dirty and brought up to date before the next
// query or physics step, so a script's move reaches queries at once and a collider that does not
// move costs nothing per frame. Settings (size, radius, centre...) have no notice: they are
// re-read with any move, at every phase for colliders left out by bad settings and for movers, by
// a small rolling sweep of the rest each phase, and for all by Physics::SyncTransforms().
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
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

class PhysicsWorld : public WorldSystem, public TransformObserver {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    Vector3 gravity{0, -9.81f, 0};
    bool queriesHitTriggers = true;

    void OnFrameStart() override;   // sync, then a click of pointer button 0 picks an object
    void OnFixedStep() override;    // rigid bodies, then contacts
    void OnAfterUpdate() override;  // sync
    void OnSceneLoaded() override;  // the broadphase tree over the scene's colliders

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
    // How many times a collider was checked against its object so far (a diagnostic: a frame in
    // which nothing moves checks only a handful).
    long long syncChecks() const { return syncChecks_; }
    // How many fixed steps looked for contacts (a diagnostic: steps in which nothing that
    // contacts depend on changed skip the search).
    long long contactSearches() const { return contactSearches_; }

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
    // Brings the colliders that moved, and the movers, up to date.
    void SyncForQuery();
    void SyncCollider(Collider& collider);

    void OnTransformChanged(Transform& changed) override;

private:
    struct PairKey {
        uint64_t a = 0, b = 0;  // collider ids, a < b
        bool operator==(const PairKey&) const = default;
        bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
    };
    // One contact point found in a step; sorted by pair, then in the order found.
    struct FoundPoint {
        PairKey key;
        bool trigger = false;
        uint32_t order = 0;
        Vector3 point;
        Vector3 normal;  // toward the collider with id key.a
    };
    struct Contact {
        PairKey key;
        uint32_t first = 0, count = 0;  // its points in points_
    };
    struct ObstacleFilter;

    void SyncPhase();
    // Puts colliders that entered the world since into the broadphase tree; every use of the
    // tree comes after it.
    void SettleBroadphase();
    void SyncAll();
    void SyncDirty();
    bool SyncBody(ColliderBody& body);
    void RefreshAttachments();
    void RefreshAttachment(ColliderBody& body);
    void SetMover(ColliderBody& body, bool mover);
    void Watch(ColliderBody& body);
    void Unwatch(ColliderBody& body);
    bool MovesItself(const ColliderBody& body) const;
    void Warn(ColliderBody& body, const std::string& problem);
    ColliderBody* Find(uint64_t id) const;

    bool Sweep(const ColliderBody& shape, const Vector3& centre, const Vector3& direction,
               float distance, const ObstacleFilter& filter, ShapeHit& hit);
    bool DeepestPenetration(const ColliderBody& shape, const Vector3& centre,
                            const ObstacleFilter& filter, Vector3& push, float& depth);

    void StepBodies(float dt);
    void StepBody(Rigidbody& body, float dt);
    void FindContacts();
    void DeliverContacts();
    void DeliverTrigger(const PairKey& key, bool enter);
    void DeliverCollision(const Contact& contact);
    Vector3 VelocityOf(const ColliderBody& body) const;

    std::unique_ptr<PhysicsBackend> backend_;
    std::vector<std::unique_ptr<ColliderBody>> bodies_;  // registered colliders, any order
    std::unordered_map<uint64_t, ColliderBody*> byId_;
    std::unordered_map<Transform*, ColliderBody*> watched_;  // first collider on each transform
    std::vector<ColliderBody*> pending_;                     // registered since the last phase
    std::vector<ColliderBody*> dirty_;    // transform changed since their last sync
    std::vector<ColliderBody*> syncing_;  // dirty_ while it is worked through
    std::vector<ColliderBody*> movers_;   // with a rigid body or a controller
    std::vector<ColliderBody*> outside_;  // left out by their settings
    std::vector<std::pair<Rigidbody*, size_t>> stepColliders_;  // body, index in movers_
    size_t sweepCursor_ = 0;               // next of the rolling settings sweep
    std::vector<Rigidbody*> rigidbodies_;  // enabled bodies, in the order they were enabled
    uint64_t nextId_ = 1;
    long long syncChecks_ = 0;
    long long contactSearches_ = 0;
    bool attachmentsDirty_ = false;
    std::vector<Ref<Rigidbody>> attachmentChanges_;  // bodies enabled or disabled since
    int insertsSinceOptimize_ = 0;
    // Contacts depend only on where the colliders are, their shapes, their trigger flags and who
    // moves: while none of that changes, a step finds the same contacts and delivers nothing, so
    // it skips the search (bodies resting on or inside each other cost nothing).
    uint64_t contactInputs_ = 0;           // bumped by every change contacts depend on
    uint64_t contactsFoundAt_ = ~0ull;     // contactInputs_ when the contacts were last found
    std::vector<PairKey> triggerPairs_;    // sorted
    std::vector<PairKey> collisionPairs_;  // sorted

    // Working lists of a step's contacts, kept so that a step allocates nothing once they grew.
    std::vector<ColliderBody*> contactMovers_;
    std::vector<FoundPoint> points_;
    std::vector<Contact> triggers_, collisions_;
    std::vector<PairKey> nowTriggers_, nowCollisions_, exits_, wasInside_, wasTouching_;
};

}  // namespace sg

/*
 * Static front for the physics service of the current world: the calls forward to its PhysicsWorld
 * and keep no state here. The service is looked up anew on each call, so settings such as gravity
 * belong to whichever world is current at that moment.
 */
#include "platform/physics/Physics.h"

#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace sg {

namespace {
PhysicsWorld& Service() { return World::Current().Service<PhysicsWorld>(); }
}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit,
                      float maxDistance, int layerMask, QueryTriggerInteraction q) {
    return Service().Raycast(origin, direction, maxDistance, layerMask, q, hit);
}

bool Physics::Raycast(const Ray& ray, RaycastHit* hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction q) {
    return Service().Raycast(ray.origin(), ray.direction(), maxDistance, layerMask, q, hit);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction q) {
    return Service().RaycastAll(ray.origin(), ray.direction(), maxDistance, layerMask, q);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit* hit, int layerMask,
                       QueryTriggerInteraction q) {
    // The difference goes in unnormalised, since PhysicsWorld::Raycast normalises it, and its
    // length becomes the reach. From (0,0,0) to (3,0,4) the cast covers 5 units. Equal end points
    // give length 0, which Raycast rejects, so the result is false.
    Vector3 d = end - start;
    return Service().Raycast(start, d, d.magnitude(), layerMask, q, hit);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                              QueryTriggerInteraction q) {
    return Service().OverlapSphere(position, radius, layerMask, q);
}

Vector3 Physics::gravity() { return Service().gravity; }
void Physics::SetGravity(const Vector3& value) { Service().gravity = value; }
bool Physics::queriesHitTriggers() { return Service().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool value) { Service().queriesHitTriggers = value; }
void Physics::SyncTransforms() { Service().SyncTransforms(); }

}  // namespace sg

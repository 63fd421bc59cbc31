#pragma once
// The Bullet collision world behind a PhysicsWorld. Only the collision half of Bullet is used:
// the broadphase, the shapes, sweeps and contact tests. The pair cache is disabled because
// contacts are found per moving collider, never by an all-pairs pass.
#include <btBulletCollisionCommon.h>

namespace sg {

struct PhysicsBackend {
    PhysicsBackend();

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btNullPairCache pairs;
    btDbvtBroadphase broadphase;
    btCollisionWorld world;
};

}  // namespace sg

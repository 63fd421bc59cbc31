#include "platform/physics/detail/PhysicsBackend.h"

namespace sg {

namespace {
btDefaultCollisionConstructionInfo SmallPools() {
    // Contact tests free their algorithms at once, so a small pool is plenty; it grows on demand.
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}
}  // namespace

PhysicsBackend::PhysicsBackend()
    : configuration(SmallPools()),
      dispatcher(&configuration),
      broadphase(&pairs),
      world(&dispatcher, &broadphase, &configuration) {
    // No pair finding on insertion or move: pairs are never read.
    broadphase.m_deferedcollide = true;
}

}  // namespace sg

#pragma once
// The Bullet collision world behind a PhysicsWorld. Only the collision half of Bullet is used:
// the broadphase, the shapes, sweeps and contact tests. The pair cache is disabled because
// contacts are found per moving collider, never by an all-pairs pass.
#include <btBulletCollisionCommon.h>

#include <vector>

namespace sg {

struct PhysicsBackend {
    PhysicsBackend();
    ~PhysicsBackend();

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btNullPairCache pairs;
    btDbvtBroadphase broadphase;
    btCollisionWorld world;

    // Adds `object` to the collision world with its broadphase leaf left loose: made, but not yet
    // in the tree. A scene's colliders come in thousands at once; one build over all of them costs
    // far less than as many inserts into a tree that is then rebuilt anyway. Every other use of
    // the broadphase (a query, a move, a removal) must Settle first.
    void AddLoose(btCollisionObject& object);
    // Puts the loose leaves into the tree: a few one by one, many by building the tree anew
    // (then it returns true).
    bool Settle() { return !loose_.empty() && SettleLoose(); }
    // Builds the tree anew over all its leaves (after many insertions).
    void Rebuild();
    bool unsettled() const { return !loose_.empty(); }

private:
    bool SettleLoose();
    std::vector<btDbvtNode*> loose_;
};

}  // namespace sg

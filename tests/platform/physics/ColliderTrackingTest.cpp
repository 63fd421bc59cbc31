// Colliders follow their objects through change notices: a move reaches the next query at once,
// and a frame in which nothing moves checks almost no collider, however many there are.
#include "PhysicsFixture.h"

namespace sg {
namespace {

using ColliderTrackingTest = PhysicsTest;

TEST_F(ColliderTrackingTest, AScriptMoveReachesTheNextQueryAtOnce) {
    // Each way of moving a resting collider, seen by a query in the same frame with no sync.
    struct Case {
        const char* what;
        void (*move)(GameObject& box, GameObject& parent);
    };
    // The parent stands at z 1 and the box 1 ahead of it: its near face is 1.5 from the origin.
    const Case cases[] = {
        {"own position",
         [](GameObject& b, GameObject&) { b.transform().SetPosition(Vector3(0, 0, 4)); }},
        {"local position",
         [](GameObject& b, GameObject&) { b.transform().SetLocalPosition(Vector3(0, 0, 3)); }},
        {"translate",
         [](GameObject& b, GameObject&) { b.transform().Translate(Vector3(0, 0, 2)); }},
        {"parent's move",
         [](GameObject&, GameObject& p) { p.transform().SetPosition(Vector3(0, 0, 3)); }},
        {"parent's turn",
         [](GameObject&, GameObject& p) {
             p.transform().RotateAround(Vector3(0, 0, 2.5f), Vector3::up, 180);
         }},
        {"parent's scale",
         [](GameObject&, GameObject& p) { p.transform().SetLocalScale(Vector3(2, 2, 2)); }},
        {"reparenting",
         [](GameObject& b, GameObject&) { b.transform().SetParent(nullptr, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World fresh;
        GameObject& parent = fresh.CreateGameObject("Parent");
        GameObject& box = fresh.CreateGameObject("Box");
        parent.transform().SetPosition(Vector3(0, 0, 1));
        box.transform().SetParent(&parent.transform(), false);
        box.transform().SetLocalPosition(Vector3(0, 0, 1));
        box.AddComponent<BoxCollider>();
        for (int i = 0; i < 3; ++i) fresh.Step(kStep);  // resting, no longer freshly added
        RaycastHit hit;
        ASSERT_TRUE(fresh.Service<PhysicsWorld>().Raycast(
            Vector3::zero, Vector3::forward, 10, Physics::AllLayers,
            QueryTriggerInteraction::UseGlobal, &hit));
        ASSERT_FLOAT_EQ(hit.distance, 1.5f);
        c.move(box, parent);
        const Transform& t = box.transform();
        float expected = t.position().z - 0.5f * t.lossyScale().z;
        ASSERT_NE(expected, 1.5f);
        ASSERT_TRUE(fresh.Service<PhysicsWorld>().Raycast(
            Vector3::zero, Vector3::forward, 10, Physics::AllLayers,
            QueryTriggerInteraction::UseGlobal, &hit));
        EXPECT_NEAR(hit.distance, expected, 1e-4f);
    }
}

TEST_F(ColliderTrackingTest, AFrameWhereNothingMovesChecksAlmostNoCollider) {
    for (int i = 0; i < 2000; ++i)
        Box("Crate" + std::to_string(i), Vector3(i * 2.0f, 0, 5), Vector3::one);
    auto& mover = Box("Mover", Vector3(0, 0, 2), Vector3::one);
    Steps(3);
    PhysicsWorld& physics = world.Service<PhysicsWorld>();

    long long before = physics.syncChecks();
    Steps(10);
    long long resting = physics.syncChecks() - before;
    // The old way checked every collider at every phase: over 60,000 checks for these frames.
    EXPECT_LT(resting, 2000);

    before = physics.syncChecks();
    for (int i = 0; i < 10; ++i) {
        mover.transform().Translate(Vector3(0.01f, 0, 0));
        Steps(1);
    }
    EXPECT_LT(physics.syncChecks() - before, resting + 100);  // one moving collider adds a few
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0.1f, 0, 0), Vector3::forward, &hit, 10));
    EXPECT_EQ(hit.gameObject()->name, "Mover");
}

TEST_F(ColliderTrackingTest, ASizeChangedByCodeIsSeenByTheRollingSweepAndBySyncTransforms) {
    auto& box = Box("Door", Vector3(0, 0, 2), Vector3::one);
    for (int i = 0; i < 200; ++i)
        Box("Crate" + std::to_string(i), Vector3(i * 2.0f + 10, 0, 9), Vector3::one);
    Steps(3);
    const Ray ray(Vector3::zero, Vector3::forward);
    ASSERT_TRUE(Physics::Raycast(ray, nullptr, 5));

    // Out of the world at once on an explicit sync; a bad size is then checked at every phase.
    box.size = Vector3(1, 0, 1);
    Physics::SyncTransforms();
    EXPECT_FALSE(Physics::Raycast(ray, nullptr, 5));
    box.size = Vector3::one;
    Steps(1);
    EXPECT_TRUE(Physics::Raycast(ray, nullptr, 5));

    // Without a sync, the rolling sweep reaches it within a pass over the colliders.
    box.size = Vector3(1, 1, 6);  // now reaches back to z -1: a ray from the origin starts inside
    Steps(20);
    EXPECT_FALSE(Physics::Raycast(ray, nullptr, 5));
}

}  // namespace
}  // namespace sg

// Bad collider settings: a warning naming object and component, once; the rest of the scene works.
#include "PhysicsFixture.h"
#include "platform/log/Log.h"

namespace sg {
namespace {

using ColliderSettingsTest = PhysicsTest;

// Each bad object has a different kind of collider, and they stand on the z axis between the
// origin and the wall, so one that wrongly entered physics would be hit first.
TEST_F(ColliderSettingsTest, BadSizesWarnOnceAndLeaveTheColliderOut) {
    ScopedLogCapture log;
    ASSERT_TRUE(world.scenes().OpenFromText(R"({ "objects": [
        { "name": "Flat", "position": [0, 0, 2],
          "components": [{ "component": "BoxCollider", "size": [1, 0, 1] }] },
        { "name": "Inverted", "position": [0, 0, 3],
          "components": [{ "component": "SphereCollider", "radius": -1 }] },
        { "name": "Thin", "position": [0, 0, 4],
          "components": [{ "component": "CapsuleCollider", "radius": 0 }] },
        { "name": "Player", "position": [0, 0, 5],
          "components": [{ "component": "CharacterController", "radius": -0.5 }] },
        { "name": "Wall", "position": [0, 0, 9],
          "components": [{ "component": "BoxCollider" }] }
    ]})",
                                            "T"));
    world.Step(0.02f);
    // The second step looks at the bad settings again and must not repeat the warnings.
    world.Step(0.02f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, &hit, 20));
    EXPECT_EQ(hit.gameObject()->name, "Wall");
    // The texts are compared in the order of the objects in the scene, so reordering the scene
    // means reordering this list.
    EXPECT_EQ(log.Texts(LogLevel::Warning), (std::vector<std::string>{
                                                "BoxCollider on 'Flat': size (1.00, 0.00, 1.00) "
                                                "must be positive on every axis; the collider is "
                                                "left out of physics",
                                                "SphereCollider on 'Inverted': radius -1 must be "
                                                "positive; the collider is left out of physics",
                                                "CapsuleCollider on 'Thin': radius 0 must be "
                                                "positive; the collider is left out of physics",
                                                "CharacterController on 'Player': radius -0.5 must "
                                                "be positive; the collider is left out of physics",
                                            }));
    EXPECT_EQ(world.Service<PhysicsWorld>().colliderCount(), 1);
}

TEST_F(ColliderSettingsTest, AShortCapsuleWarnsAndActsAsASphere) {
    ScopedLogCapture log;
    GameObject& go = Object("Pill", Vector3(0, 0, 3));
    auto& capsule = go.AddComponent<CapsuleCollider>();
    // The radius stays at 0.5, so the height of 0.4 is below the diameter of 1. It is set before
    // the first sync, so physics never sees the default height.
    capsule.height = 0.4f;
    Physics::SyncTransforms();
    // A repeated sync must not warn again.
    Physics::SyncTransforms();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, &hit, 10));
    EXPECT_FLOAT_EQ(hit.distance, 2.5f);
    // The ray along z cannot tell a sphere from a short capsule, as both are 0.5 in radius. From
    // above they differ: a sphere's top is 5 - 0.5 = 4.5 away, a height of 0.4 would give 4.8.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 5, 3), Vector3::down, &hit, 10));
    EXPECT_FLOAT_EQ(hit.distance, 4.5f);  // a sphere of radius 0.5, not a capsule of height 0.4
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              (std::vector<std::string>{
                  "CapsuleCollider on 'Pill': height 0.4 is shorter than the diameter 1; the "
                  "capsule is treated as a sphere"}));
}

TEST_F(ColliderSettingsTest, FixingASizeAtRunTimeBringsTheColliderIn) {
    ScopedLogCapture log;
    auto& box = Box("Door", Vector3(0, 0, 2), Vector3(1, 1, 0));
    world.Step(0.02f);
    EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::forward, nullptr, 5));
    // Writing the field is enough: the next step notices the valid size and adds the collider,
    // with no need to disable or recreate it.
    box.size = Vector3::one;
    world.Step(0.02f);
    EXPECT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, nullptr, 5));
    // The one warning is from the zero size; the correction is silent.
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
}

TEST_F(ColliderSettingsTest, ScaleAndCentreShapeTheCollider) {
    GameObject& go = Object("Crate", Vector3(0, 0, 4));
    go.transform().SetLocalScale(Vector3(2, 2, -3));
    auto& box = go.AddComponent<BoxCollider>();
    box.center = Vector3(0, 0, 0.5f);  // scaled: 1.5 back toward the origin (z scale is negative)
    // Bounds are read before any step or query. The centre is 4 + 0.5 * -3 = 2.5, while the size
    // uses the magnitude of the scale, so z is 3 and not -3.
    Bounds b = box.bounds();
    EXPECT_NEAR(b.center.z, 2.5f, 1e-5f);
    EXPECT_NEAR(b.size().z, 3, 1e-5f);
    EXPECT_NEAR(b.size().x, 2, 1e-5f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, &hit, 10));
    // The near face is at 2.5 - 1.5 = 1, so the query agrees with the bounds.
    EXPECT_NEAR(hit.distance, 1, 1e-5f);
    box.SetEnabled(false);
    // A disabled collider reports empty bounds rather than its last ones.
    EXPECT_EQ(box.bounds().size(), Vector3::zero);
}

}  // namespace
}  // namespace sg

// Ray casts and line casts: reach, the closest hit, layers, triggers, shapes and bad input.
#include "PhysicsFixture.h"
#include "platform/log/Log.h"
#include "platform/physics/LayerMask.h"

namespace sg {
namespace {

using RaycastTest = PhysicsTest;

// The limit is inclusive: with a reach of 1.5, a face at exactly 1.5 is hit and one at 1.6 is not.
// The box keeps its default size of 1, so its centre goes half a unit behind the wanted face, for
// example at z = 1.9 for a face at 1.4.
TEST_F(RaycastTest, ReachIncludesASurfaceExactlyAtMaxDistance) {
    struct Case {
        float faceDistance;
        bool hit;
    };
    for (Case c : {Case{1.4f, true}, Case{1.5f, true}, Case{1.6f, false}}) {
        // Each case gets its own world, so no box from an earlier case can stand in the way. The
        // static Physics calls take no world argument, and the collider check below shows that
        // they answer for this one, not for the fixture's.
        World fresh;
        auto& box = fresh.CreateGameObject("Event").AddComponent<BoxCollider>();
        box.transform().SetPosition(Vector3(0, 0, c.faceDistance + 0.5f));
        RaycastHit hit;
        EXPECT_EQ(Physics::Raycast(Vector3::zero, Vector3::forward, &hit, 1.5f), c.hit)
            << c.faceDistance;
        if (c.hit) {
            EXPECT_FLOAT_EQ(hit.distance, c.faceDistance);
            EXPECT_EQ(hit.collider, &box);
            EXPECT_EQ(hit.gameObject(), &box.gameObject());
        }
    }
}

// Far is created first and its face at z = 1 is also within reach, so returning the first collider
// found instead of the closest would fail here. Near is 0.1 thick around z = 0.9, which puts its
// face at 0.85.
TEST_F(RaycastTest, ClosestColliderAlongTheRayBlocksTheOnesBehind) {
    Box("Far", Vector3(0, 0, 1.5f), Vector3::one);
    auto& near = Box("Near", Vector3(0, 0, 0.9f), Vector3(1, 1, 0.1f));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, &hit, 1.5f));
    EXPECT_EQ(hit.collider, &near);
    EXPECT_NEAR(hit.distance, 0.85f, 1e-5f);
    EXPECT_NEAR(hit.point.z, 0.85f, 1e-5f);
    EXPECT_EQ(hit.normal, Vector3::back);

    // RaycastAll reports both boxes sorted by distance, which is the reverse of the order in which
    // they were created.
    std::vector<RaycastHit> all = Physics::RaycastAll(Ray(Vector3::zero, Vector3::forward), 10);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].gameObject()->name, "Near");
    EXPECT_EQ(all[1].gameObject()->name, "Far");
    EXPECT_NEAR(all[1].distance, 1, 1e-5f);
}

// Three boxes stand in a row with faces at z = 1.5, 3.5 and 5.5. The name of the hit therefore
// tells which box was the first to pass both the layer mask and the trigger rule.
TEST_F(RaycastTest, LayersAndTriggersFollowTheMasksAndTheTriggerRule) {
    auto& ignored = Box("Ignored", Vector3(0, 0, 2), Vector3::one);
    ignored.gameObject().layer = LayerMask::NameToLayer("Ignore Raycast");
    Box("Trigger", Vector3(0, 0, 4), Vector3::one, true);
    auto& water = Box("Water", Vector3(0, 0, 6), Vector3::one);
    // The "Water" mask in the cases below has to select this layer number, which ties the name to
    // layer 4.
    water.gameObject().layer = 4;
    const Ray ray(Vector3::zero, Vector3::forward);
    struct Case {
        int mask;
        QueryTriggerInteraction q;
        bool globalTriggers;
        const char* expected;
    };
    // Ignore and Collide overrule the global setting, while UseGlobal follows it: with the setting
    // off, UseGlobal passes through Trigger to Water, but Collide still stops at Trigger. An
    // expected name of "" stands for no hit, as with the UI mask, which matches none of the boxes.
    const Case cases[] = {
        {Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, true, "Trigger"},
        {Physics::AllLayers, QueryTriggerInteraction::UseGlobal, true, "Ignored"},
        {Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore, true, "Water"},
        {Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, false, "Water"},
        {Physics::DefaultRaycastLayers, QueryTriggerInteraction::Collide, false, "Trigger"},
        {LayerMask::GetMask({"Water"}), QueryTriggerInteraction::UseGlobal, true, "Water"},
        {LayerMask::GetMask({"UI"}), QueryTriggerInteraction::UseGlobal, true, ""},
    };
    for (const Case& c : cases) {
        // Set again for every case, because the cases before may have left it off; the Water mask
        // case, for one, follows two that do.
        Physics::SetQueriesHitTriggers(c.globalTriggers);
        RaycastHit hit;
        bool found = Physics::Raycast(ray, &hit, 100, c.mask, c.q);
        EXPECT_EQ(found ? hit.gameObject()->name : "", c.expected)
            << "mask " << c.mask << " q " << int(c.q);
    }
}

// The wall is straight ahead at z = 1.5, so an empty result comes from the bad input and not from
// an empty scene.
TEST_F(RaycastTest, DegenerateRaysFindNothing) {
    Box("Wall", Vector3(0, 0, 2), Vector3::one);
    const float nan = std::nanf("");
    struct Case {
        Vector3 origin, direction;
        float length;
    };
    // In order: zero and negative length, a direction of zero, NaN in the origin, NaN in the
    // direction, and a NaN length. The single cast and RaycastAll have to agree on each.
    const Case cases[] = {
        {Vector3::zero, Vector3::forward, 0},    {Vector3::zero, Vector3::forward, -1},
        {Vector3::zero, Vector3::zero, 10},      {Vector3(nan, 0, 0), Vector3::forward, 10},
        {Vector3::zero, Vector3(0, 0, nan), 10}, {Vector3::zero, Vector3::forward, nan},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(Physics::Raycast(c.origin, c.direction, nullptr, c.length)) << c.length;
        EXPECT_TRUE(Physics::RaycastAll(Ray(c.origin, c.direction), c.length).empty());
    }
    // Equal end points give a line with no length and no direction. It finds nothing even though
    // the point is the centre of the wall.
    EXPECT_FALSE(Physics::Linecast(Vector3(0, 0, 2), Vector3(0, 0, 2)));
    EXPECT_TRUE(
        Physics::Raycast(Vector3::zero, Vector3::forward * 5, nullptr));  // any length of direction
}

// The origin is the centre of Player, so a character can cast from its own position without
// hitting itself. The box around the origin is skipped and the ray goes on to the door at z = 1.5.
TEST_F(RaycastTest, ARayStartingInsideAColliderDoesNotSeeIt) {
    Box("Player", Vector3::zero, Vector3(1, 2, 1));
    auto& ahead = Box("Door", Vector3(0, 0, 2), Vector3::one);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, &hit, 5));
    EXPECT_EQ(hit.collider, &ahead);
}

TEST_F(RaycastTest, ShapesAreHitOnTheirExactSurface) {
    GameObject& turned = Object("Turned", Vector3(0, 0, 5));
    // Turned by 45 degrees, the box of side 2 points a vertical edge at the ray's side, at z = 5 -
    // sqrt(2). A ray at x = 0.5 or -0.5 meets a sloping face half a unit behind that edge, at
    // about 4.086, and the side decides the sign of x in the normal.
    turned.transform().SetRotation(Quaternion::Euler(0, 45, 0));
    turned.AddComponent<BoxCollider>().size = Vector3(2, 2, 2);

    GameObject& scaled = Object("Scaled", Vector3(5, 0, 5));
    scaled.transform().SetLocalScale(Vector3(2, 2, 2));
    auto& sphere = scaled.AddComponent<SphereCollider>();
    sphere.radius = 0.5f;
    // The object's scale of 2 applies to both the offset and the radius: the centre moves by -1 to
    // z = 4 and the radius becomes 1, so the surface is 3 from the ray's start.
    sphere.center = Vector3(0, 0, -0.5f);  // world centre z = 4

    GameObject& lying = Object("Lying", Vector3(-5, 0, 5));
    auto& capsule = lying.AddComponent<CapsuleCollider>();
    // Direction 0 lays the capsule along x. The height of 4 includes the caps, so it spans x = -7
    // to -3 and the left cap is centred at x = -6.5.
    capsule.direction = 0;
    capsule.radius = 0.5f;
    capsule.height = 4;

    struct Case {
        Vector3 origin, direction;
        float distance;
        Vector3 normal;
    };
    const float s = std::sqrt(2.0f);
    const Case cases[] = {
        {Vector3(0.5f, 0, 0), Vector3::forward, 5 - s + 0.5f,
         Vector3(1, 0, -1).normalized()},  // turned box
        {Vector3(-0.5f, 0, 0), Vector3::forward, 5 - s + 0.5f, Vector3(-1, 0, -1).normalized()},
        {Vector3(5, 0, 0), Vector3::forward, 3, Vector3::back},    // sphere, centre z = 4, radius 1
        {Vector3(-5, 5, 5), Vector3::down, 4.5f, Vector3::up},     // capsule side
        {Vector3(-10, 0, 5), Vector3::right, 3, Vector3::left},    // capsule cap: ends at x = -7
        {Vector3(-6.5f, 5, 5), Vector3::down, 4.5f, Vector3::up},  // over the cap centre
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(c.origin, c.direction, &hit, 20, Physics::AllLayers))
            << c.origin.ToString();
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.origin.ToString();
        // The length of the difference covers all three components of the normal in one check.
        EXPECT_NEAR(Vector3::Distance(hit.normal, c.normal), 0, 1e-4f) << c.origin.ToString();
    }
}

// The wall fills z = 2.5 to 3.5. A line ending at 2.4 stops short and one ending exactly on the
// face hits, as with the reach of a ray. Cast backwards from z = 6, the line meets the far face
// first, at 3.5.
TEST_F(RaycastTest, LinecastStopsAtItsEnd) {
    Box("Wall", Vector3(0, 0, 3), Vector3::one);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Linecast(Vector3::zero, Vector3(0, 0, 2.4f), &hit));
    ASSERT_TRUE(Physics::Linecast(Vector3::zero, Vector3(0, 0, 2.5f), &hit));
    EXPECT_FLOAT_EQ(hit.distance, 2.5f);
    ASSERT_TRUE(Physics::Linecast(Vector3(0, 0, 6), Vector3::zero, &hit));
    EXPECT_FLOAT_EQ(hit.point.z, 3.5f);
}

// Covers the ways a collider can leave the ray and come back: moving, deactivating the object,
// disabling the component and, last, destroying the object.
TEST_F(RaycastTest, CollidersFollowTheirObjectAndLeaveWithIt) {
    auto& box = Box("Door", Vector3(0, 0, 2), Vector3::one);
    GameObject& door = box.gameObject();
    const Ray ray(Vector3::zero, Vector3::forward);
    Steps(1);
    ASSERT_TRUE(Physics::Raycast(ray, nullptr, 5));

    door.transform().SetPosition(Vector3(3, 0, 2));  // seen at once through the next query's sync
    // Takes over the new position without a step; the move back below goes through Steps instead.
    Physics::SyncTransforms();
    EXPECT_FALSE(Physics::Raycast(ray, nullptr, 5));
    door.transform().SetPosition(Vector3(0, 0, 2));
    Steps(1);
    EXPECT_TRUE(Physics::Raycast(ray, nullptr, 5));

    // Neither switching the object nor switching the component is followed by a step, so each
    // query has to see the change at once.
    door.SetActive(false);
    EXPECT_FALSE(Physics::Raycast(ray, nullptr, 5));
    door.SetActive(true);
    EXPECT_TRUE(Physics::Raycast(ray, nullptr, 5));
    box.SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(ray, nullptr, 5));
    box.SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast(ray, nullptr, 5));
    Destroy(door);
    // Destroy is followed by a step before anything is checked. The count of 0 then shows that the
    // collider has left the physics world, not merely the path of the ray.
    Steps(1);
    EXPECT_FALSE(Physics::Raycast(ray, nullptr, 5));
    EXPECT_EQ(world.Service<PhysicsWorld>().colliderCount(), 0);
}

// A box with no Rigidbody that moves twice, with a step after the first move only.
TEST_F(RaycastTest, AMovingStaticColliderIsTrackedBetweenFrames) {
    auto& box = Box("Slider", Vector3(0, 0, 2), Vector3::one);
    const Ray ray(Vector3::zero, Vector3::forward);
    Steps(1);
    // Seen moving once, then followed at every query, also within a frame.
    box.transform().SetPosition(Vector3(0, 0, 3));
    Steps(1);
    box.transform().SetPosition(Vector3(0, 0, 4));
    RaycastHit hit;
    // Neither a step nor SyncTransforms comes between the second move and this ray. A stale
    // position would give 2.5, the face of the box while it was at z = 3.
    ASSERT_TRUE(Physics::Raycast(ray, &hit, 10));
    EXPECT_FLOAT_EQ(hit.distance, 3.5f);
}

TEST_F(RaycastTest, SceneFileCollidersAreQueried) {
    // Ghost and Off are both nearer than the wall and in line with the ray at y = 1. Ghost is
    // skipped because layer 2 is not in the default mask, and Off because its component is loaded
    // as disabled. The wall reaches y = 1 through its centre offset.
    ASSERT_TRUE(world.scenes().OpenFromText(R"({ "objects": [
        { "name": "Wall", "position": [0, 0, 4], "rotation": [0, 90, 0],
          "components": [{ "component": "BoxCollider", "size": [2, 2, 0.5], "center": [0, 1, 0] }] },
        { "name": "Ghost", "layer": 2, "position": [0, 1, 2],
          "components": [{ "component": "SphereCollider", "radius": 0.5 }] },
        { "name": "Off", "position": [0, 1, 1],
          "components": [{ "component": "CapsuleCollider", "enabled": false }] }
    ]})",
                                            "T"));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 1, 0), Vector3::forward, &hit, 10));
    EXPECT_EQ(hit.gameObject()->name, "Wall");
    // The local x size of 2 lies along z after the turn, so the near face is at 4 - 1 = 3; without
    // the rotation it would be at 3.75.
    EXPECT_NEAR(hit.distance, 3, 1e-5f);  // turned 90 degrees: 2 units thick along z
}

}  // namespace
}  // namespace sg

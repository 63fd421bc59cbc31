// Overlap spheres.
#include "PhysicsFixture.h"

namespace sg {
namespace {

using OverlapTest = PhysicsTest;

// Keeps the order of the result, so comparing the names below also checks the order in which
// colliders come back.
std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> out;
    for (Collider* c : colliders) out.push_back(c->gameObject().name);
    return out;
}

TEST_F(OverlapTest, FindsCollidersWithinTheRadiusInTheOrderTheyWereEnabled) {
    Box("Touching", Vector3(2.5f, 0, 0), Vector3::one);  // near face at x = 2
    // Starts at x = 2.1 and z = 1.5, so its nearest point is sqrt(2.1² + 1.5²) = 2.58 from the
    // origin: outside radius 2, although its centre is only slightly further along x than that of
    // Touching.
    Box("Beyond", Vector3(2.6f, 0, 2), Vector3::one);
    GameObject& ball = Object("Ball", Vector3(0, 1.5f, 0));
    ball.AddComponent<SphereCollider>().radius = 0.6f;  // 0.1 into the sphere
    Box("Inside", Vector3::zero, Vector3(0.2f, 0.2f, 0.2f), true);
    GameObject& big = Object("Around", Vector3::zero);
    big.AddComponent<BoxCollider>().size = Vector3(50, 50, 50);  // the sphere lies wholly inside it
    // Layer 2 is outside DefaultRaycastLayers, so this box shows up only in the first query, which
    // passes no mask.
    big.layer = 2;

    EXPECT_EQ(Names(Physics::OverlapSphere(Vector3::zero, 2)),
              (std::vector<std::string>{"Touching", "Ball", "Inside", "Around"}));
    EXPECT_EQ(Names(Physics::OverlapSphere(Vector3::zero, 2, Physics::DefaultRaycastLayers)),
              (std::vector<std::string>{"Touching", "Ball", "Inside"}));
    EXPECT_EQ(Names(Physics::OverlapSphere(Vector3::zero, 2, Physics::DefaultRaycastLayers,
                                           QueryTriggerInteraction::Ignore)),
              (std::vector<std::string>{"Touching", "Ball"}));
    // Ball begins at y = 0.9 and Touching at x = 2, both beyond 0.5; Around does overlap but is
    // masked out.
    EXPECT_EQ(Names(Physics::OverlapSphere(Vector3::zero, 0.5f, Physics::DefaultRaycastLayers)),
              (std::vector<std::string>{"Inside"}));
}

TEST_F(OverlapTest, BadRadiiFindNothingAndInactiveCollidersAreGone) {
    auto& box = Box("Box", Vector3::zero, Vector3::one);
    EXPECT_TRUE(Physics::OverlapSphere(Vector3::zero, -1).empty());
    EXPECT_TRUE(Physics::OverlapSphere(Vector3::zero, std::nanf("")).empty());
    // Zero is a valid radius, unlike the negative and NaN ones above.
    EXPECT_EQ(Physics::OverlapSphere(Vector3::zero, 0).size(), 1u);  // a point inside
    box.gameObject().SetActive(false);
    // No step runs after SetActive, so the query itself has to see the change.
    EXPECT_TRUE(Physics::OverlapSphere(Vector3::zero, 5).empty());
}

}  // namespace
}  // namespace sg

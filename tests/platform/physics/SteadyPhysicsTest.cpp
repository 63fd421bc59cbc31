// A physics scene in steady state allocates nothing per frame: a controller walking along a wall
// inside a trigger, a kinematic body sliding through another, and many static colliders.
#include "AllocationCounter.h"
#include "PhysicsFixture.h"

namespace sg {
namespace {

// Walks back and forth along x, pressing into the wall ahead (z), and counts what it touches.
struct Walker : Behaviour {
    float direction = 1;
    long long moves = 0, hits = 0;
    void Update() override {
        auto* cc = GetComponent<CharacterController>();
        Vector3 p = transform().position();
        if (p.x > 3) direction = -1;
        if (p.x < -3) direction = 1;
        cc->Move(Vector3(direction * 0.05f, -0.02f, 0.01f));
        ++moves;
    }
    void OnControllerColliderHit(ControllerColliderHit&) override { ++hits; }
};

// Slides its kinematic body back and forth along x.
struct Slider : Behaviour {
    float t = 0;
    void FixedUpdate() override {
        t += Time::deltaTime();
        GetComponent<Rigidbody>()->MovePosition(Vector3(Mathf::Sin(t) * 2, 0.5f, 6));
    }
};

using SteadyPhysicsTest = PhysicsTest;

TEST_F(SteadyPhysicsTest, SixHundredFramesAfterWarmUpAllocateNothing) {
    Floor();
    Box("Wall", Vector3(0, 1, 1), Vector3(40, 4, 1));  // near face at z 0.5: the walker touches it
    Box("Hall", Vector3(0, 1, 0), Vector3(10, 3, 1), true);  // a trigger the walker stays inside
    Box("Tunnel", Vector3(0, 0.5f, 6), Vector3(10, 2, 2), true);  // and one the slider stays in
    for (int i = 0; i < 300; ++i)
        Box("Crate" + std::to_string(i), Vector3(i * 2.0f - 300, 0.5f, -20), Vector3::one);
    CharacterController& cc = Controller(Vector3(0, 0.01f, 0));
    auto& walker = cc.gameObject().AddComponent<Walker>();
    ContactLog& playerLog = Log(cc.gameObject());
    GameObject& slider = Object("Slider", Vector3(0, 0.5f, 6));
    slider.AddComponent<BoxCollider>().size = Vector3(0.5f, 0.5f, 0.5f);
    slider.AddComponent<Rigidbody>().isKinematic = true;
    slider.AddComponent<Slider>();
    Log(slider);

    Steps(120);
    playerLog.hits.reserve(playerLog.hits.size() + 2000);  // the test's own record of the hits
    ASSERT_EQ(events, (std::vector<std::string>{"Player enter Hall", "Slider enter Tunnel",
                                                "Player collide Floor", "Player collide Wall"}));
    long long movesBefore = walker.moves, hitsBefore = walker.hits;
    float xBefore = cc.transform().position().x;

    long long before = test::HeapAllocations();
    Steps(600);
    EXPECT_EQ(test::HeapAllocations() - before, 0);

    // The frames did the work: the walker moved every frame, touching floor and wall, and the
    // pairs stayed as they were.
    EXPECT_EQ(walker.moves - movesBefore, 600);
    EXPECT_GE(walker.hits - hitsBefore, 600);
    EXPECT_NE(cc.transform().position().x, xBefore);
    EXPECT_TRUE(cc.isGrounded());
    EXPECT_EQ(events.size(), 4u);
}

}  // namespace
}  // namespace sg

// Many bodies in one place: contacts between movers only ask whether they touch, so a pile of
// coincident boxes steps in well under the test runner's time limit (a penetration solver per
// pair took minutes here), and every pair is still found, once.
#include "PhysicsFixture.h"

namespace sg {
namespace {

using OverlappingBodiesTest = PhysicsTest;

struct TouchCount : Behaviour {
    int touches = 0;
    void OnCollisionEnter(Collision& c) override {
        ++touches;
        EXPECT_EQ(c.contacts.size(), 1u);
        EXPECT_NEAR(c.contacts[0].normal.magnitude(), 1, 1e-5f);
    }
};

TEST_F(OverlappingBodiesTest, FifteenHundredCoincidentKinematicBoxesStepAndPairOnce) {
    constexpr int kBoxes = 1500;
    TouchCount* first = nullptr;
    TouchCount* last = nullptr;
    for (int i = 0; i < kBoxes; ++i) {
        GameObject& go = Object("Box" + std::to_string(i), Vector3(0, 5, 0));
        go.AddComponent<BoxCollider>();
        go.AddComponent<Rigidbody>().isKinematic = true;
        if (i == 0) first = &go.AddComponent<TouchCount>();
        if (i == kBoxes - 1) last = &go.AddComponent<TouchCount>();
    }
    Steps(20);
    // Each box meets every other one once, and the pile stays together without new entries.
    EXPECT_EQ(first->touches, kBoxes - 1);
    EXPECT_EQ(last->touches, kBoxes - 1);
    // A box taken out of the pile and put back meets them all again.
    GameObject& back = last->gameObject();
    back.transform().SetPosition(Vector3(0, 50, 0));
    Steps(1);
    back.transform().SetPosition(Vector3(0, 5, 0));
    Steps(1);
    EXPECT_EQ(last->touches, 2 * (kBoxes - 1));
    EXPECT_EQ(first->touches, kBoxes);
}

struct TriggerCount : Behaviour {
    int entries = 0;
    void OnTriggerEnter(Collider&) override { ++entries; }
};

TEST_F(OverlappingBodiesTest, APileAtRestIsNotSearchedAgainUntilSomethingItDependsOnChanges) {
    std::vector<GameObject*> boxes;
    for (int i = 0; i < 3; ++i) {
        GameObject& go = Object("Box" + std::to_string(i), Vector3(0, 5, 0));
        go.AddComponent<BoxCollider>();
        go.AddComponent<Rigidbody>().isKinematic = true;
        boxes.push_back(&go);
    }
    auto& touches = boxes[0]->AddComponent<TouchCount>();
    auto& entries = boxes[0]->AddComponent<TriggerCount>();
    PhysicsWorld& physics = world.Service<PhysicsWorld>();
    Steps(3);
    long long searches = physics.contactSearches();
    Steps(10);
    EXPECT_EQ(physics.contactSearches(), searches);
    EXPECT_EQ(touches.touches, 2);

    // A box turned into a volume: its pairs become trigger entries at the next step.
    boxes[2]->GetComponent<BoxCollider>()->isTrigger = true;
    Steps(1);
    EXPECT_EQ(physics.contactSearches(), searches + 1);
    EXPECT_EQ(entries.entries, 1);
    // A box that leaves and comes back is met again; a collider added to the pile is met too.
    boxes[1]->SetActive(false);
    Steps(1);
    boxes[1]->SetActive(true);
    Steps(1);
    EXPECT_EQ(touches.touches, 3);
    GameObject& late = Object("Late", Vector3(0, 5, 0));
    late.AddComponent<SphereCollider>();
    Steps(1);
    EXPECT_EQ(touches.touches, 4);
}

}  // namespace
}  // namespace sg

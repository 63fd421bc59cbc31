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

}  // namespace
}  // namespace sg

// Clicks on objects through the main camera.
#include "PhysicsFixture.h"
#include "platform/rendering/Camera.h"

namespace sg {
namespace {

struct Clicks : Behaviour {
    int count = 0;
    void OnMouseDown() override { ++count; }
};

class PointerPickingTest : public PhysicsTest {
protected:
    // The base SetUp registers the component types and has to come before the camera is built. At
    // z = -10 with no rotation the camera looks along +z, which puts the origin in the middle of
    // the screen.
    void SetUp() override {
        PhysicsTest::SetUp();
        GameObject& cam = Object("Camera", Vector3(0, 0, -10));
        cam.tag = "MainCamera";
        cam.AddComponent<Camera>();
    }
};

TEST_F(PointerPickingTest, APressOfButtonZeroClicksTheObjectUnderThePointer) {
    GameObject& target = Box("Target", Vector3::zero, Vector3::one).gameObject();
    Clicks& clicks = target.AddComponent<Clicks>();
    // A second, disabled Clicks on the same object shows that the enabled state is checked per
    // component, not per object.
    Clicks& off = target.AddComponent<Clicks>();
    off.SetEnabled(false);
    Box("Elsewhere", Vector3(30, 0, 0), Vector3::one).gameObject().AddComponent<Clicks>();

    world.input().SetPointer(Vector2(960, 540));  // the middle of the 1920 x 1080 screen
    // The tap is only input; the click is delivered inside the Step that follows.
    world.input().TapPointer(0);
    world.Step(0.02f);
    EXPECT_EQ(clicks.count, 1);
    EXPECT_EQ(off.count, 0);
    world.Step(0.02f);  // held or released, only the press clicks
    EXPECT_EQ(clicks.count, 1);

    world.input().SetPointer(Vector2(10, 10));
    world.input().TapPointer(0);
    world.Step(0.02f);
    EXPECT_EQ(clicks.count, 1);
}

TEST_F(PointerPickingTest, PickAndClickReportsWhetherSomethingWasHit) {
    Clicks& clicks = Box("Target", Vector3::zero, Vector3::one).gameObject().AddComponent<Clicks>();
    EXPECT_TRUE(world.Service<PhysicsWorld>().PickAndClick(Vector2(960, 540)));
    EXPECT_FALSE(world.Service<PhysicsWorld>().PickAndClick(Vector2(0, 0)));
    EXPECT_EQ(clicks.count, 1);
    // Calls the object's handlers directly, with no pointer or ray involved, so the count rises to
    // 2.
    world.Service<PhysicsWorld>().DeliverMouseDown(clicks.gameObject());
    EXPECT_EQ(clicks.count, 2);
    // With the main camera inactive there is nothing to cast the ray from, so the same point that
    // hit before now reports false.
    world.FindByPath("Camera")->SetActive(false);
    EXPECT_FALSE(world.Service<PhysicsWorld>().PickAndClick(Vector2(960, 540)));
}

}  // namespace
}  // namespace sg

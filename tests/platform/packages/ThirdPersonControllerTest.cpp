// The player controller and its input: camera-relative walking, jumping, and switching off.
#include <algorithm>
#include <string>

#include "PackagesFixture.h"
#include "platform/log/Log.h"
#include "platform/packages/ThirdPersonController.h"
#include "platform/packages/ThirdPersonInput.h"

namespace sg {
namespace {

// The box is 1 m high and centred at y = -0.5, so its top is at y = 0.
const char* kGround = R"({ "name": "Ground", "position": [0, -0.5, 0],
    "components": [{ "component": "BoxCollider", "size": [60, 1, 60] }] })";
// Placed slightly above its resting height, so it has a short drop to finish before a test can
// rely on isGrounded.
const char* kPlayer = R"({ "name": "Player", "tag": "Player", "position": [0, 1.1, 0],
    "components": [{ "component": "CharacterController" }, { "component": "ThirdPersonController" },
                   { "component": "ThirdPersonInput" }] })";

class ThirdPersonTest : public PackagesTest {
protected:
    // objects is a comma-separated list that goes inside the brackets, so callers put the commas
    // between the pieces.
    void Open(const std::string& objects) {
        ASSERT_TRUE(world.scenes().OpenFromText(R"({ "objects": [)" + objects + "]}", "Walk"));
        player = GameObject::Find("Player");
        ASSERT_NE(player, nullptr);
        controller = player->GetComponent<ThirdPersonController>();
        input = player->GetComponent<ThirdPersonInput>();
        Frames(30);  // lands on the ground
    }
    Vector3 Pos() const { return player->transform().position(); }

    GameObject* player = nullptr;
    ThirdPersonController* controller = nullptr;
    ThirdPersonInput* input = nullptr;
};

TEST_F(ThirdPersonTest, VerticalAxisWalksAlongTheCamerasFlattenedForward) {
    struct Case {
        const char* label;
        const char* camera;  // "" for none
        Vector3 expected;
    };
    // A yaw of 90 degrees turns the camera's forward from +z to +x. The 25 degree tilt must be
    // flattened away, or part of the push would go into the ground.
    const Case cases[] = {
        {"camera turned 90 degrees and tilted down",
         R"(,{ "name": "Cam", "tag": "MainCamera", "position": [-6, 4, 0], "rotation": [25, 90, 0],
               "components": [{ "component": "Camera" }] })",
         Vector3::right},
        {"no camera: world axes", "", Vector3::forward},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Open(std::string(kGround) + "," + kPlayer + c.camera);
        ASSERT_TRUE(controller->isGrounded());
        Vector3 start = Pos();
        world.input().SetAxis("Vertical", 1);
        Seconds(1);
        Vector3 moved = Pos() - start;
        // For a unit direction the dot product is the distance walked along it and the cross
        // product's length is the drift off it: a move of (1.5, 0, 0) against right gives 1.5 and
        // 0.
        EXPECT_GT(Vector3::Dot(moved, c.expected), 1.2f);  // 2 m/s after the axis eases in
        EXPECT_NEAR(Vector3::Cross(moved, c.expected).magnitude(), 0, 0.02f);
        EXPECT_NEAR(moved.y, 0, 0.02f);
        EXPECT_GT(Vector3::Dot(player->transform().forward(), c.expected), 0.99f)
            << "turns to where it walks";
        // Input belongs to the world and outlives the scene, so the axis is released and given
        // half a second to ease back before the next case loads.
        world.input().SetAxis("Vertical", 0);
        Frames(30);
    }
}

TEST_F(ThirdPersonTest, SwitchingOffOrLockingStopsThePlayer) {
    struct Case {
        const char* label;
        void (*stop)(ThirdPersonController&, ThirdPersonInput&);
    };
    const Case cases[] = {
        {"input behaviour disabled",
         [](ThirdPersonController&, ThirdPersonInput& i) { i.SetEnabled(false); }},
        {"controller disabled",
         [](ThirdPersonController& c, ThirdPersonInput&) { c.SetEnabled(false); }},
        {"lockMovement",
         [](ThirdPersonController& c, ThirdPersonInput&) { c.lockMovement = true; }},
        {"lockInput", [](ThirdPersonController&, ThirdPersonInput& i) { i.lockInput = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Open(std::string(kGround) + "," + kPlayer);
        world.input().SetAxis("Horizontal", 1);
        Seconds(0.5f);
        Vector3 walking = Pos();
        EXPECT_GT(walking.x, 0.3f);
        c.stop(*controller, *input);
        // Read straight after the stop with the axis still held at 1, so the player has to halt
        // without coasting.
        Vector3 stopped = Pos();
        Seconds(0.5f);
        EXPECT_NEAR(Pos().x, stopped.x, 1e-4f);
        EXPECT_NEAR(Pos().z, stopped.z, 1e-4f);
        world.input().SetAxis("Horizontal", 0);
        Frames(30);
    }
}

TEST_F(ThirdPersonTest, JumpLeavesTheGroundAndLandsAgain) {
    Open(std::string(kGround) + "," + kPlayer);
    ASSERT_TRUE(controller->isGrounded());
    float ground = Pos().y;
    world.input().TapButton("Jump");
    float highest = ground;
    bool leftGround = false;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        highest = std::max(highest, Pos().y);
        // Latched, because the player may be back on the ground before the loop ends.
        leftGround = leftGround || !controller->isGrounded();
    }
    EXPECT_TRUE(leftGround);
    // Height is sampled once a frame and the movement goes in steps, so the peak is compared with
    // some slack.
    EXPECT_NEAR(highest - ground, controller->jumpHeight, 0.15f);
    Seconds(1);
    EXPECT_TRUE(controller->isGrounded());
    EXPECT_NEAR(Pos().y, ground, 0.05f);
}

TEST_F(ThirdPersonTest, JumpInTheAirDoesNothing) {
    Open(std::string(kGround) + "," + kPlayer);
    // Calls the controller directly, so the result does not depend on the button or the input
    // component.
    controller->Jump();
    // Ten frames later the player must still be rising, as the assertion checks. A second jump
    // that worked would push the speed back up, while an ignored one lets gravity lower it
    // further.
    Frames(10);
    float rising = controller->verticalVelocity();
    ASSERT_GT(rising, 0);
    controller->Jump();
    Frames(1);
    EXPECT_LT(controller->verticalVelocity(), rising);
}

TEST_F(ThirdPersonTest, WithoutCharacterControllerItWarnsAndDoesNotMove) {
    ScopedLogCapture log;
    // This player has no CharacterController. The exact position check below means it neither
    // walks, jumps nor falls.
    Open(std::string(kGround) + R"(, { "name": "Player", "tag": "Player", "position": [0, 1, 0],
        "components": [{ "component": "ThirdPersonController" }, { "component": "ThirdPersonInput" }] })");
    world.input().SetAxis("Vertical", 1);
    world.input().TapButton("Jump");
    Seconds(1);
    EXPECT_EQ(Pos(), Vector3(0, 1, 0));
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              std::vector<std::string>{
                  "ThirdPersonController on 'Player' has no CharacterController on its "
                  "object; the player does not move"});
}

TEST_F(ThirdPersonTest, DamageKillsAtZeroHealthOnce) {
    Open(std::string(kGround) + "," + kPlayer);
    EXPECT_EQ(controller->currentHealth, 100);
    controller->TakeDamage(60);
    EXPECT_FALSE(controller->isDead());
    // 100 - 60 leaves 40, and a negative amount must not turn that into 50. The next 40 brings it
    // to exactly 0, which already counts as dead.
    controller->TakeDamage(-10);  // no healing through damage
    EXPECT_EQ(controller->currentHealth, 40);
    controller->TakeDamage(40);
    EXPECT_TRUE(controller->isDead());
    EXPECT_EQ(controller->currentHealth, 0);
    // A dead player walks no more.
    Vector3 at = Pos();
    // The axis is held for half a second, which moves a living player by more than 0.3 m in the
    // tests above.
    world.input().SetAxis("Vertical", 1);
    Seconds(0.5f);
    EXPECT_NEAR((Pos() - at).magnitude(), 0, 1e-3f);
}

}  // namespace
}  // namespace sg

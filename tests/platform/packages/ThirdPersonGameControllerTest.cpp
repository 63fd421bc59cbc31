// The player package's game controller: finding the player, keeping across loads, death,
// respawn and the stripped body.
#include <string>

#include "PackagesFixture.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/log/Log.h"
#include "platform/packages/ThirdPersonController.h"
#include "platform/packages/ThirdPersonGameController.h"
#include "platform/packages/ThirdPersonHUD.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/rendering/Renderer.h"
#include "platform/ui/Text.h"

namespace sg {
namespace {

// Keeps the stored order, so comparing the result checks the order of the components as well as
// which ones are there.
std::vector<std::string> TypeNames(const GameObject& go) {
    std::vector<std::string> out;
    for (const auto& c : go.components()) out.push_back(c->TypeName());
    return out;
}

// The game's own controller fills in the death hook.
struct HookedController : ThirdPersonGameController {
    // A count rather than a flag, so that a second call for the same death would show.
    int deathsWithoutTemplate = 0;
    void OnDeathWithoutTemplate() override { ++deathsWithoutTemplate; }
};

class GameControllerTest : public PackagesTest {
protected:
    // A controller (with `controllerFields` added to its component), a player and a ground.
    void Open(const std::string& controllerFields, const std::string& extra = "") {
        // The template's player is called Hero and the scene's is called Player, so a test can
        // tell a respawned player from the first by name although both carry the Player tag.
        std::string scene = R"({
          "templates": { "hero": { "name": "Hero", "tag": "Player", "components": [
              { "component": "CharacterController" }, { "component": "ThirdPersonController" },
              { "component": "MeshRenderer" }] } },
          "objects": [
            { "name": "Ground", "position": [0, -0.5, 0],
              "components": [{ "component": "BoxCollider", "size": [60, 1, 60] }] },
            { "name": "Spawn", "position": [3, 0.2, 0] },
            { "name": "GameController", "components": [{ "component": "ThirdPersonGameController" )" +
                            controllerFields + R"( }] },
            { "name": "Player", "tag": "Player", "position": [0, 1.1, 0], "components": [
                { "component": "CharacterController" }, { "component": "ThirdPersonController" },
                { "component": "MeshRenderer" }, { "component": "Animator" }] })" +
                            extra + "]}";
        ASSERT_TRUE(world.scenes().OpenFromText(scene, "Play"));
        // The game controller gets two frames to look for its player before the tests read
        // currentPlayer.
        Frames(2);
        gc = ThirdPersonGameController::Find();
        player = GameObject::Find("Player");
        ASSERT_NE(gc, nullptr);
        ASSERT_NE(player, nullptr);
    }

    ThirdPersonGameController* gc = nullptr;
    GameObject* player = nullptr;
};

TEST_F(GameControllerTest, FindsThePlayerByTagAndKeepsBothAcrossASceneLoadWhenSet) {
    for (bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "dontDestroyOnLoad" : "not kept");
        // The kept case adds no field at all, so it also checks that dontDestroyOnLoad is on by
        // default.
        Open(keep ? "" : R"(, "dontDestroyOnLoad": false)");
        EXPECT_EQ(gc->currentPlayer.Get(), player);
        // A Ref turns false once its object is destroyed, so it can be tested after the load, when
        // the plain gc and player pointers may dangle.
        Ref<ThirdPersonGameController> gcRef(gc);
        Ref<GameObject> playerRef(player);

        ASSERT_TRUE(
            world.scenes().OpenFromText(R"({ "objects": [{ "name": "Street" }] })", "Street"));
        Frames(1);
        EXPECT_NE(GameObject::Find("Street"), nullptr);
        EXPECT_EQ(static_cast<bool>(gcRef), keep);
        EXPECT_EQ(static_cast<bool>(playerRef), keep);
        EXPECT_EQ(ThirdPersonGameController::Find() != nullptr, keep);
        // Leave nothing kept for the next case.
        if (gcRef) world.DestroyImmediate(&gcRef->gameObject());
        if (playerRef) world.DestroyImmediate(playerRef.Get());
    }
}

TEST_F(GameControllerTest, ASceneWithItsOwnControllerReplacesTheKeptOneAndItsPlayer) {
    Open("");
    // The Refs are taken before the second Open, which overwrites gc and player with the new
    // scene's objects.
    Ref<GameObject> oldController(&gc->gameObject());
    Ref<GameObject> oldPlayer(player);
    Open("");  // the next scene brings its own controller and player
    EXPECT_FALSE(oldController);
    EXPECT_FALSE(oldPlayer);
    // Counting is needed here: Find() alone would not reveal a second controller left beside the
    // new one.
    EXPECT_EQ(world.FindObjectsOfType<ThirdPersonGameController>().size(), 1u);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 1u);
    EXPECT_EQ(ThirdPersonGameController::Find()->currentPlayer.Get(), GameObject::Find("Player"));
}

TEST_F(GameControllerTest, ASceneRemovesEveryOlderControllerInactiveOrAddedInCode) {
    Open("");
    Ref<GameObject> inactive(&gc->gameObject());
    // The kept controller is made inactive, so a clean-up that looks at active objects alone would
    // miss it.
    gc->gameObject().SetActive(false);
    GameObject& added = world.CreateGameObject("AddedController");
    added.AddComponent<ThirdPersonGameController>();  // same load as the scene's: both stay now
    EXPECT_TRUE(inactive);
    Ref<GameObject> addedRef(&added);
    Frames(1);

    Open("");
    EXPECT_FALSE(inactive);
    EXPECT_FALSE(addedRef);
    // Passing true includes inactive objects, so an older controller that was merely left switched
    // off would be counted too.
    auto left = world.FindObjectsOfType<ThirdPersonGameController>(true);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0], ThirdPersonGameController::Find());
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 1u);
}

TEST_F(GameControllerTest, DeathWithATemplateRespawnsAtTheSpawnPointAfterFourSeconds) {
    struct Case {
        bool destroyBody;
    };
    for (Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.destroyBody ? "body destroyed" : "body stripped");
        Open(std::string(
                 R"(, "playerPrefab": { "template": "hero" }, "spawnPoint": { "ref": "Spawn" },
                            "destroyBodyAfterDead": )") +
                 (c.destroyBody ? "true" : "false"),
             R"(, { "name": "HUD", "components": [{ "component": "ThirdPersonHUD" }] })");
        // The scene does not set the timer, so this is the default that the waiting times below
        // are built on.
        EXPECT_EQ(gc->respawnTimer, 4);
        Ref<GameObject> body(player);
        // 150 is more than the full 100 health, so one hit kills. No frame runs before the next
        // checks, so the game controller must hear of the death within this call.
        player->GetComponent<ThirdPersonController>()->TakeDamage(150);
        EXPECT_EQ(gc->deadPlayer.Get(), player);
        // The HUD in this scene has no infoText, so its message goes to the transcript.
        EXPECT_TRUE(world.transcript().Contains("hud", "Respawning..."));

        // The two waits straddle the 4 s timer: 3.9 s is 234 frames, before the 240 the timer
        // takes, and 0.2 s more makes 246.
        Seconds(3.9f);
        EXPECT_EQ(GameObject::Find("Hero"), nullptr);
        Seconds(0.2f);
        GameObject* hero = GameObject::Find("Hero");
        ASSERT_NE(hero, nullptr);
        EXPECT_EQ(gc->currentPlayer.Get(), hero);
        Vector3 at = hero->transform().position();
        // The height is left unchecked, because the hero may already have moved vertically since
        // it spawned at y = 0.2.
        EXPECT_NEAR(at.x, 3, 1e-3f);
        EXPECT_NEAR(at.z, 0, 1e-3f);
        EXPECT_FALSE(hero->GetComponent<ThirdPersonController>()->isDead());
        // The old body must have lost its tag or be gone, or the tag lookup could find it instead
        // of the new player.
        EXPECT_EQ(GameObject::FindWithTag("Player"), hero);
        if (c.destroyBody) {
            EXPECT_FALSE(body);
        } else {
            ASSERT_TRUE(body);
            EXPECT_EQ(TypeNames(*body),
                      (std::vector<std::string>{"Transform", "MeshRenderer", "Animator"}));
            EXPECT_EQ(body->tag, "Untagged");
            EXPECT_EQ(gc->deadPlayer.Get(), body.Get());
        }
        // Objects can outlive their scene here, so each case clears its own by hand. The destroyed
        // body is already gone in the second case, hence the check on the Ref.
        world.DestroyImmediate(&gc->gameObject());
        world.DestroyImmediate(hero);
        if (body) world.DestroyImmediate(body.Get());
    }
}

TEST_F(GameControllerTest, DeathWithoutATemplateCallsTheHookOnceAndLeavesTheBody) {
    GameObject& gcObject = world.CreateGameObject("GameController");
    // Built in code without a playerPrefab, so death has nothing to respawn and must go to the
    // hook.
    auto& hooked = gcObject.AddComponent<HookedController>();
    GameObject& p = world.CreateGameObject("Player");
    p.tag = "Player";
    auto& controller = p.AddComponent<ThirdPersonController>();
    Frames(1);
    EXPECT_EQ(hooked.currentPlayer.Get(), &p);
    controller.Kill();
    // Killing a player who is already dead must not report a second death.
    controller.Kill();
    EXPECT_EQ(hooked.deathsWithoutTemplate, 1);
    EXPECT_EQ(hooked.deadPlayer.Get(), &p);
    // Five seconds outlast the 4 s respawn timer, so a respawn started by mistake would show in
    // the checks that follow.
    Seconds(5);
    EXPECT_EQ(hooked.currentPlayer.Get(), &p);
    // The same component is still on the body, so it was not stripped.
    EXPECT_EQ(p.GetComponent<ThirdPersonController>(), &controller);
}

TEST_F(GameControllerTest, WithoutTemplateOrPlayerNothingBreaks) {
    ScopedLogCapture log;
    GameObject& gcObject = world.CreateGameObject("GameController");
    auto& gcOnly = gcObject.AddComponent<ThirdPersonGameController>();
    Frames(1);
    EXPECT_FALSE(gcOnly.currentPlayer);
    // With no template set, spawning has to do nothing quietly and leave currentPlayer empty.
    gcOnly.Spawn();
    // Starts the respawn by name, without a death before it. The 5 s after it give the default 4 s
    // timer time to run out.
    world.CallOperation(gcOnly, "RespawnRoutine", Value::None(), true);
    Seconds(5);
    EXPECT_FALSE(gcOnly.currentPlayer);
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
    EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());
}

TEST_F(GameControllerTest, StripComponentsLeavesTransformRenderersAndAnimationOnTheWholeBody) {
    GameObject& gcObject = world.CreateGameObject("GameController");
    auto& gcOnly = gcObject.AddComponent<ThirdPersonGameController>();
    GameObject& body = world.CreateGameObject("Body");
    body.tag = "Player";
    body.AddComponent<BoxCollider>();
    body.AddComponent<MeshRenderer>();
    auto& mover = body.AddComponent<ThirdPersonController>();
    body.AddComponent<Animator>();
    body.AddComponent<Animation>();
    // A child object with parts of its own, to show that stripping goes down the hierarchy and not
    // just over the root.
    GameObject& bone = world.CreateGameObject("Bone", &body.transform());
    bone.AddComponent<SphereCollider>();
    bone.AddComponent<SkinnedMeshRenderer>();
    Frames(1);

    gcOnly.StripComponents(body);
    // The component is switched off within the call, while its removal is checked a frame later.
    // The mover reference must not be used after that frame, when the component is gone.
    EXPECT_FALSE(mover.enabled()) << "switched off at once";
    Frames(1);
    EXPECT_EQ(TypeNames(body),
              (std::vector<std::string>{"Transform", "MeshRenderer", "Animator", "Animation"}));
    EXPECT_EQ(TypeNames(bone), (std::vector<std::string>{"Transform", "SkinnedMeshRenderer"}));
    EXPECT_EQ(body.tag, "Untagged");
    // The game controller sits on another object, so stripping the body must leave it alone.
    EXPECT_TRUE(gcOnly.alive());
}

TEST_F(GameControllerTest, HudShowsTextForItsTimeOrWritesItToTheTranscript) {
    GameObject& hudObject = world.CreateGameObject("HUD");
    auto& hud = hudObject.AddComponent<ThirdPersonHUD>();
    // No frame has run yet, so the instance has to be set as soon as the component is added.
    EXPECT_EQ(ThirdPersonHUD::instance(), &hud);

    hud.ShowText("Restarting Scene...", 2);
    EXPECT_EQ(world.transcript().Texts("hud"), std::vector<std::string>{"Restarting Scene..."});

    GameObject& label = world.CreateGameObject("Info", &hudObject.transform());
    auto& text = label.AddComponent<Text>();
    hud.infoText = &text;
    hud.ShowText("Respawning...", 2);
    EXPECT_EQ(text.text, "Respawning...");
    Seconds(1);
    // The first text would end at 2 s and this one, shown at 1 s, at 3 s. At 2.5 s it must still
    // be there, so the first text's timer may not clear it, and at 3.1 s it must be gone.
    hud.ShowText("Again", 2);  // a later text gets its own time
    Seconds(1.5f);
    EXPECT_EQ(text.text, "Again");
    Seconds(0.6f);
    EXPECT_EQ(text.text, "");
    // Still the single entry from before the label was set: texts shown on screen are not written
    // to the transcript as well.
    EXPECT_EQ(world.transcript().Texts("hud").size(), 1u);
}

}  // namespace
}  // namespace sg

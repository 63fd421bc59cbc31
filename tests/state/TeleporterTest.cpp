// Teleporters: the player entering, the game controller removed, the day counted by the sleep.
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "state/GameController.h"
#include "state/StateWorld.h"
#include "state/Teleporter.h"

namespace sg::test {
namespace {

// Tests teleporters by three routes: the trigger callback run under the world's guard, an
// operation called by name, and a body walked into the trigger volume. Home is built with or
// without a game controller, City and Clubbing bring their own, and Street is empty. The day count
// lives in PlayerPrefs and so outlasts the scene change. A teleport changes the count at once but
// the scene only during a later frame, hence the Frames(1) before the scene checks.
std::string PlayScene(bool withController) {
    // The fragment carries its own trailing comma, so the object list stays valid JSON with or
    // without it.
    std::string controller = withController ? R"(
        { "name": "GameController", "components": [ { "component": "GameController" } ] },)"
                                            : "";
    return R"({ "objects": [)" + controller + R"(
        { "name": "Player", "tag": "Player", "position": [0, 1, 0],
          "components": [ { "component": "CharacterController" } ] },
        { "name": "Cat", "tag": "Untagged", "position": [5, 0, 0], "components": [ { "component": "BoxCollider" } ] },
        { "name": "Camera", "tag": "MainCamera" },
        { "name": "Bed", "position": [0, 1, 6], "components": [
            { "component": "BoxCollider", "isTrigger": true, "size": [2, 2, 2] },
            { "component": "TeleporterSleep", "kamera": { "ref": "Camera" } } ] },
        { "name": "ClubDoor", "position": [20, 1, 0], "components": [
            { "component": "BoxCollider", "isTrigger": true },
            { "component": "Teleporter", "kamera": { "ref": "Camera" } } ] } ] })";
}

class TeleporterTest : public StateTest {
protected:
    void Build(bool withController) {
        SetScenes({{"Home", PlayScene(withController)},
                   {"City", PlayScene(true)},
                   {"Clubbing", PlayScene(true)},
                   {"Street", EmptyScene()}});
        Open("Home");
        Frames(1);
    }
    // The trigger contact as the loop delivers it: an exception is reported, not thrown.
    void Enter(const std::string& teleporter, const std::string& who) {
        // Looks up the base type, which also finds the TeleporterSleep on the bed; likewise
        // Collider covers both the player's CharacterController and the cat's BoxCollider.
        auto* t = Object(teleporter).GetComponent<Teleporter>();
        Collider& c = *Object(who).GetComponent<Collider>();
        world.Guard(t, "OnTriggerEnter", [&] { t->OnTriggerEnter(c); });
    }
    void Call(const std::string& teleporter, const std::string& op) {
        Component* t = Object(teleporter).GetComponent<Teleporter>();
        // A failed assertion leaves only this helper, and the calling test runs on.
        ASSERT_TRUE(world.CallOperation(*t, op, Value::None(), true));
    }
};

TEST_F(TeleporterTest, ObjectNotTaggedPlayerDoesNothing) {
    Build(true);
    PlayerPrefs::SetInt("Day", 2);
    Enter("Bed", "Cat");
    Frames(1);
    EXPECT_EQ(ActiveScene(), "Home");
    EXPECT_EQ(PlayerPrefs::GetInt("Day"), 2);
    EXPECT_FALSE(Get<Teleporter>("Bed").player);
}

TEST_F(TeleporterTest, SleepingRaisesTheDayByOneRemovesTheControllerAndOpensTheNextScene) {
    Build(true);
    PlayerPrefs::SetInt("Day", 2);
    // Taken before the teleport because a Ref turns false once its object is destroyed, where a
    // plain pointer would dangle.
    Ref<GameObject> controller(&Object("GameController"));
    Ref<GameObject> player(&Object("Player"));
    Ref<GameObject> camera(&Object("Camera"));
    // An ordinary load would spare a kept object, so its disappearance below is the teleport's own
    // doing.
    ASSERT_TRUE(controller->keptAcrossLoads());
    Enter("Bed", "Player");
    EXPECT_EQ(PlayerPrefs::GetInt("Day"), 3);  // before the next scene opens
    EXPECT_EQ(Get<Teleporter>("Bed").player.Get(), player.Get());
    Frames(1);
    EXPECT_EQ(ActiveScene(), "City");
    EXPECT_FALSE(controller);
    EXPECT_FALSE(player);
    EXPECT_FALSE(camera);
    // The next scene brings its own controller and player; nothing of the old one is left.
    EXPECT_EQ(FindObjectsOfType<GameController>().size(), 1u);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 1u);
    EXPECT_EQ(PlayerPrefs::GetInt("Day"), 3);
}

TEST_F(TeleporterTest, TeleporterOpensTheClubAndLeavesTheDay) {
    Build(true);
    Enter("ClubDoor", "Player");
    Frames(1);
    EXPECT_EQ(ActiveScene(), "Clubbing");
    EXPECT_EQ(PlayerPrefs::GetInt("Day"), 0);
    EXPECT_EQ(FindObjectsOfType<GameController>().size(), 1u);
}

TEST_F(TeleporterTest, WithoutAControllerTriggerEntryFailsAndLeavesTheDay) {
    Build(false);
    PlayerPrefs::SetInt("Day", 4);
    // On this route the missing controller stops the work before the day is raised, so 4 stays 4.
    Enter("Bed", "Player");
    Frames(1);
    EXPECT_EQ(ActiveScene(), "Home");
    EXPECT_EQ(PlayerPrefs::GetInt("Day"), 4);
    EXPECT_TRUE(
        Logged(LogLevel::Error, "TeleporterSleep on 'Bed' (OnTriggerEnter): unset reference 'gm'"));
}

TEST_F(TeleporterTest, WithoutAControllerTeleStillCountsTheDayButDoesNotTeleport) {
    Build(false);
    PlayerPrefs::SetInt("Day", 4);
    // Called directly, the sleep raises the day from 4 to 5 before it needs the controller, so the
    // count stands although the teleport fails.
    Call("Bed", "Tele");
    Frames(1);
    EXPECT_EQ(ActiveScene(), "Home");
    EXPECT_EQ(PlayerPrefs::GetInt("Day"), 5);
    EXPECT_TRUE(Logged(LogLevel::Error, "TeleporterSleep on 'Bed' (Tele): unset reference 'gm'"));
}

TEST_F(TeleporterTest, TeleSkipsTheTriggerCheck) {
    Build(true);
    Call("Bed", "Tele");
    Frames(1);
    EXPECT_EQ(ActiveScene(), "City");
    EXPECT_EQ(PlayerPrefs::GetInt("Day"), 1);
    EXPECT_FALSE(Get<Teleporter>("Bed").player);
}

struct KeptCase {
    const char* op;
    bool controllerKept;
};

class KeptControllerTable : public TeleporterTest,
                            public ::testing::WithParamInterface<KeptCase> {};

// Into a scene without a controller of its own, the kept one survives ChangeMap but not a teleport.
TEST_P(KeptControllerTable, OnlyTheTeleportRemovesTheKeptController) {
    Build(true);
    Ref<GameObject> controller(&Object("GameController"));
    Ref<GameObject> camera(&Object("Camera"));
    Get<Teleporter>("ClubDoor").teleportToMap = "Street";
    Call("ClubDoor", GetParam().op);
    Frames(1);
    EXPECT_EQ(ActiveScene(), "Street");
    // The camera is gone in both cases, which shows that the old scene was really replaced and the
    // controller's survival is no accident.
    EXPECT_FALSE(camera);
    EXPECT_EQ(static_cast<bool>(controller), GetParam().controllerKept);
}

// The operation's name becomes the test's suffix, so each entry needs a distinct name of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Ops, KeptControllerTable,
                         ::testing::Values(KeptCase{"ChangeMap", true}, KeptCase{"Tele", false}),
                         [](const auto& info) { return std::string(info.param.op); });

TEST_F(TeleporterTest, DayWrapsAtTheIntegerLimit) {
    Build(true);
    PlayerPrefs::SetInt("Day", 2147483647);
    Call("Bed", "Tele");
    // One more than 2147483647 wraps to -2147483648, spelled as a subtraction because 2147483648
    // itself does not fit an int.
    EXPECT_EQ(PlayerPrefs::GetInt("Day"), -2147483647 - 1);
}

TEST_F(TeleporterTest, SleepCountsTheKeyItIsGiven) {
    Build(true);
    Get<TeleporterSleep>("Bed").prefs = "Night";
    Call("Bed", "Tele");
    EXPECT_EQ(PlayerPrefs::GetInt("Night"), 1);
    // Asks for the key itself, since GetInt would read 0 for a missing day as well as for a stored
    // zero.
    EXPECT_FALSE(PlayerPrefs::HasKey("Day"));
}

TEST_F(TeleporterTest, WalkingThePlayerIntoTheBedTeleports) {
    Build(true);
    auto& body = Get<CharacterController>("Player");
    // The bed's near face is at z = 5 and its far face at z = 7. At 0.05 a frame the player's
    // centre needs about 100 frames to the near face, and the limit of 200 covers 10 units, so a
    // trigger that never fires ends the loop instead of hanging it. The scene is checked before
    // each Move because the body goes away with Home.
    for (int f = 0; f < 200 && ActiveScene() == "Home"; ++f) {
        body.Move(Vector3(0, 0, 0.05f));
        Frames(1);
    }
    EXPECT_EQ(ActiveScene(), "City");
    EXPECT_EQ(PlayerPrefs::GetInt("Day"), 1);
}

}  // namespace
}  // namespace sg::test

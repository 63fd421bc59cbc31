// Lockable doors and drawers: planks before locks, keys, the unlock time, the swing and the slide.
#include <nlohmann/json.hpp>

#include "DoorsTest.h"
#include "doors/ItemSpawner.h"
#include "doors/KeyCollectable.h"

namespace sg::test {
namespace {

// Wires one door to everything it can touch: a leaf to move, four sounds, a key and a spawner
// called on opening. Check stands for a player using the door, and the frame it runs lets the
// prompt appear and the leaf take its first step. Tests then read the door's flags, the leaf's
// transform, the prompt or the sounds in the transcript. `fields` comes after the other fields and
// must begin with a comma; a test can use it to give a field such as the unlock sound again with
// another value.
class DoorInteractableTest : public DoorsTest {
protected:
    // A door (or drawer) with `fields`, a key lying elsewhere, and a spawner wired to the door.
    void Build(const std::string& fields) {
        LoadScene(KitScene(R"(
      { "name": "Door", "position": [0, 0, 3], "components": [
          { "component": "DoorInteractable", "doorTransform": { "ref": "Leaf" },
            "doorLockedSound": { "asset": "s_locked" }, "doorOpenSound": { "asset": "s_open" },
            "doorCloseSound": { "asset": "s_close" }, "doorUnlockSound": { "asset": "s_unlock" },
            "keyScriptable": { "asset": "k_red" },
            "onDrawerOpen": [ { "target": { "ref": "Spawner", "component": "ItemSpawner" }, "call": "SpawnItems" } ])" +
                           fields + R"( } ],
        "children": [ { "name": "Leaf" } ] },
      { "name": "RedKey", "position": [20, 0, 0], "components": [
          { "component": "KeyCollectable", "keyScriptable": { "asset": "k_red" }, "pickupSound": { "asset": "s_pick" } } ] },
      { "name": "Spawner", "components": [ { "component": "ItemSpawner", "spawnPoint": { "ref": "Spawner" },
          "itemPrefabs": [ { "template": "slot" } ] } ] })"));
        Frames(1);
    }
    DoorInteractable& D() { return Get<DoorInteractable>("Door"); }
    Transform& Leaf() { return Object("Door/Leaf").transform(); }
    // Picks the key up by a direct call, so no test has to walk the player to where it lies.
    void TakeKey() { Get<KeyCollectable>("RedKey").KeyPickup(); }
    void Check() {
        D().CheckDoor();
        Frames(1);
    }
    // One entry for each sound line in the transcript; tests that count clear the transcript first
    // or count from the start of the scene.
    std::vector<std::string> Sounds() { return world.transcript().Texts("sound"); }
    int SoundsOf(const std::string& clipOwner) {
        int n = 0;
        for (const std::string& s : Sounds()) n += s.find(clipOwner) != std::string::npos;
        return n;
    }
};

TEST_F(DoorInteractableTest, PlanksComeBeforeTheLockAndEachUseSaysSo) {
    Build(R"(, "plankCount": 2, "isLocked": true)");
    Check();
    EXPECT_EQ(Prompt(), "Blocked by Planks");
    D().RemovePlank();
    Check();
    EXPECT_EQ(Prompt(), "Blocked by Planks");
    D().RemovePlank();
    // One more than there are planks: the count must stay at 0 and not go negative.
    D().RemovePlank();
    EXPECT_EQ(D().plankCount, 0);
    Check();
    EXPECT_EQ(Prompt(), "Locked");
    // A second use shows that a refusal leaves the lock as it was.
    Check();
    EXPECT_EQ(Prompt(), "Locked");
    EXPECT_FALSE(D().doorOpen);
    EXPECT_TRUE(D().isLocked);
    // Every refusal plays the locked sound.
    EXPECT_EQ(world.transcript().Texts("sound").size(), 4u);
}

TEST_F(DoorInteractableTest, UnlockingWithRemovalTakesTheKeyAndOpensOnlyOnALaterUse) {
    Build(R"(, "isLocked": true, "removeKeyAfterUse": true)");
    TakeKey();
    ASSERT_EQ(SlotCount(), 1);
    Check();
    // The key and its slot are gone as soon as unlocking starts, well before the lock itself
    // opens.
    EXPECT_EQ(Prompt(), "Red Key Removed");
    EXPECT_TRUE(Inventory()._keyList.empty());
    EXPECT_EQ(SlotCount(), 0);
    EXPECT_TRUE(D().isUnlocking);
    RunFor(1.0f);
    // A use during the unlock must neither open the door nor start the wait again; the 0.6 s below
    // would be too short for a new one.
    Check();  // still unlocking: nothing
    EXPECT_FALSE(D().isOpening);
    EXPECT_TRUE(D().isLocked);
    RunFor(0.6f);  // the unlock clip is 1.5 s
    EXPECT_FALSE(D().isLocked);
    EXPECT_FALSE(D().isUnlocking);
    // The end of the wait clears the lock but moves nothing; opening takes another use.
    EXPECT_FALSE(D().doorOpen);
    Check();
    EXPECT_TRUE(D().isOpening);
    EXPECT_TRUE(world.transcript().Contains("door", "Door unlocked"));
}

TEST_F(DoorInteractableTest, AKeptKeyOpensEveryDoorThatNamesItButNoOtherKeyWithTheSameName) {
    Build(R"(, "isLocked": true)");
    // A different Key asset with the same name does not open it.
    AssetRef<Key> red2 = std::make_shared<Key>();
    red2->keyName = "Red Key";
    Inventory().AddKey(red2);
    Check();
    EXPECT_EQ(Prompt(), "Locked");
    TakeKey();
    Check();
    // Just longer than the 1.5 s unlock clip.
    RunFor(1.6f);
    EXPECT_FALSE(D().isLocked);
    // removeKeyAfterUse is not set here, so the key stays in the inventory for other doors.
    EXPECT_TRUE(Held("k_red"));
}

TEST_F(DoorInteractableTest, WithoutAnUnlockSoundTheDoorUnlocksOnTheNextFrame) {
    // The null comes after the sound that Build has already given and has to replace it.
    Build(R"(, "isLocked": true, "removeKeyAfterUse": true, "doorUnlockSound": null)");
    TakeKey();
    Check();
    // The single frame run by Check is all the waiting there is, because no clip sets a length.
    EXPECT_FALSE(D().isLocked);
    EXPECT_FALSE(D().isUnlocking);
    Check();
    EXPECT_TRUE(D().isOpening);
}

TEST_F(DoorInteractableTest, AnUnlockClipWithoutAClipWaitsNoTime) {
    // Here the sound asset exists but holds no clip, so there is no length to wait for either.
    Build(R"(, "isLocked": true, "doorUnlockSound": { "asset": "s_noclip" })");
    TakeKey();
    Check();
    EXPECT_FALSE(D().isLocked);
}

TEST_F(DoorInteractableTest, DeactivatingTheDoorDuringTheUnlockCompletesIt) {
    Build(R"(, "isLocked": true, "removeKeyAfterUse": true)");
    TakeKey();
    Check();
    ASSERT_TRUE(D().isUnlocking);
    // The key has already been taken. If the unlock were dropped here, the door would stay locked
    // with its key gone, so it has to finish at once, without another frame.
    Object("Door").SetActive(false);
    EXPECT_FALSE(D().isUnlocking);
    EXPECT_FALSE(D().isLocked);
    Object("Door").SetActive(true);
    Check();
    EXPECT_TRUE(D().isOpening);
}

TEST_F(DoorInteractableTest, TheDoorSwingsBySlerpArrivesExactlyAndClosesBack) {
    Build("");
    Quaternion closed = Leaf().rotation();
    Check();
    EXPECT_TRUE(D().isOpening);
    // doorOpen tells where the door is heading, not that it has arrived: it turns true as the
    // opening starts and false as the closing starts.
    EXPECT_TRUE(D().doorOpen);
    // The first frame covers dt x openSpeed of the way.
    float firstStep = Quaternion::Angle(closed, Leaf().rotation());
    EXPECT_NEAR(firstStep, 90 * kDt * 3, 0.05f);
    // If this use counted, the door would turn back and fail the open position below.
    Check();  // use while moving: nothing
    EXPECT_TRUE(D().isOpening);
    RunFor(5);
    EXPECT_FALSE(D().isOpening);
    EXPECT_EQ(Leaf().rotation(), D().openRotation);
    // From yaw 0, opening by 90 degrees to the right gives -90, which reads as 270.
    EXPECT_NEAR(Leaf().eulerAngles().y, 270, 0.01f);  // open right: yaw - openAngle
    EXPECT_NEAR(D().OpenAmount(), 90, 0.01f);
    Check();
    EXPECT_TRUE(D().isClosing);
    EXPECT_FALSE(D().doorOpen);
    RunFor(5);
    EXPECT_FALSE(D().isClosing);
    EXPECT_EQ(Leaf().rotation(), closed);
}

TEST_F(DoorInteractableTest, OpeningTheOtherWayTurnsTheYawUp) {
    Build(R"(, "doorOpenRight": false, "openAngle": 60)");
    // Here the angle is added to the yaw: 0 + 60.
    Check();
    RunFor(5);
    EXPECT_NEAR(Leaf().eulerAngles().y, 60, 0.01f);
}

TEST_F(DoorInteractableTest, OpeningSoundsAtOnceAndClosingAfterItsDelay) {
    Build("");
    // Clears the sounds made so far, so that the count covers the opening alone.
    world.transcript().Clear();
    Check();
    EXPECT_EQ(Sounds().size(), 1u);
    RunFor(5);
    world.transcript().Clear();
    // Calls the door directly because Check would run a frame of its own and use up some of the
    // delay being measured.
    D().CheckDoor();
    // The delay must end between 0.75 s and 0.85 s after the use.
    RunFor(0.75f);
    EXPECT_TRUE(Sounds().empty());
    RunFor(0.1f);
    EXPECT_EQ(Sounds().size(), 1u);
}

TEST_F(DoorInteractableTest, TheFirstOpeningAloneFiresOnDrawerOpen) {
    Build("");
    Check();
    // The swing has to finish first, since a use while the door moves is ignored.
    RunFor(5);
    Check();
    RunFor(5);
    // The second opening, after one full opening and closing.
    Check();
    EXPECT_TRUE(D().hasSpawnedItems);
    // One copy of the template under the spawn point, however often the door opens.
    EXPECT_EQ(Object("Spawner").transform().childCount(), 1);
}

TEST_F(DoorInteractableTest, ADrawerSlidesAtConstantSpeedAndSnapsOnArrival) {
    Build(R"(, "interactableType": "Drawer", "drawerOpenDirection": "Left", "slideDistance": 0.5)");
    Vector3 closed = Leaf().position();
    Check();
    // The drawer moves 3 units a second, the same amount in any frame until it arrives.
    EXPECT_NEAR(Vector3::Distance(Leaf().position(), closed), 3 * kDt, 1e-4f);
    // Half a unit takes 0.17 s at that speed, so the drawer is there before the time is up.
    RunFor(0.2f);
    EXPECT_FALSE(D().isOpening);
    // Left is -x while the leaf is unrotated, and the slide distance sets how far it goes.
    EXPECT_EQ(Leaf().position(), closed + Vector3(-0.5f, 0, 0));
    EXPECT_EQ(Object("Spawner").transform().childCount(), 1);
    Check();
    RunFor(0.2f);
    EXPECT_EQ(Leaf().position(), closed);
    EXPECT_FALSE(D().isClosing);
}

TEST_F(DoorInteractableTest, DrawerDirectionsFollowTheMovingPartsAxes) {
    Build("");
    // With a quarter turn the leaf's forward is +x and its right is -z, so directions taken from
    // the world's axes would fail.
    Leaf().SetRotation(Quaternion::Euler(0, 90, 0));
    using Dir = DoorInteractable::DrawerDirection;
    // The last entry is no valid direction. It falls back to the world's forward (0, 0, 1) and not
    // to the leaf's own, which is (1, 0, 0) here.
    const std::pair<Dir, Vector3> cases[] = {{Dir::Forward, Vector3(1, 0, 0)},
                                             {Dir::Backward, Vector3(-1, 0, 0)},
                                             {Dir::Left, Vector3(0, 0, 1)},
                                             {Dir::Right, Vector3(0, 0, -1)},
                                             {Dir::Up, Vector3(0, 1, 0)},
                                             {Dir::Down, Vector3(0, -1, 0)},
                                             {static_cast<Dir>(9), Vector3(0, 0, 1)}};
    for (const auto& [dir, expected] : cases) {
        SCOPED_TRACE(static_cast<int>(dir));
        EXPECT_LT(Vector3::Distance(D().GetDirection(dir), expected), 1e-5f);
    }
}

TEST_F(DoorInteractableTest, WithoutADoorTransformItWarnsOnceAndOnlyItsStateChanges) {
    // Build wires a leaf in, so this scene is written out without one.
    LoadScene(KitScene(R"(
      { "name": "Door", "components": [ { "component": "DoorInteractable", "doorOpenSound": { "asset": "s_open" } } ] })"));
    Frames(1);
    D().CheckDoor();
    Frames(30);
    EXPECT_TRUE(D().doorOpen);
    EXPECT_TRUE(D().isOpening);  // nothing ever moves, so it never arrives
    // Comparing the whole list shows that the warning came once, although the door has been trying
    // to open for 30 frames.
    EXPECT_EQ(Warnings(), std::vector<std::string>{"Door Transform not set in the DoorController"});
    EXPECT_TRUE(Errors().empty());
}

TEST_F(DoorInteractableTest, TheDumpShowsEachDoorsLockPlanksMotionAndAngle) {
    Build(R"(, "plankCount": 1)");
    nlohmann::json dump;
    world.Dump(dump);
    // Stops the test before the first entry is read from a list that might be empty.
    ASSERT_EQ(dump["doors"]["doors"].size(), 1u);
    nlohmann::json door = dump["doors"]["doors"][0];
    EXPECT_EQ(door["path"], "Door");
    EXPECT_EQ(door["plankCount"], 1);
    EXPECT_EQ(door["isLocked"], false);
    EXPECT_EQ(door["doorOpen"], false);
    // A closed door reports 0, the opening angle and not the yaw of the leaf.
    EXPECT_EQ(door["angle"], 0.0);
}

}  // namespace
}  // namespace sg::test

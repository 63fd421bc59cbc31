// The look ray and the items it uses: keys, planks, and what the name display and crosshair show.
#include "DoorsTest.h"
#include "doors/KeyCollectable.h"
#include "doors/PlankInteractable.h"

namespace sg::test {
namespace {

// Adds turning the look camera and reading the item it has found. The ray's result is refreshed by
// running frames, so a test turns first, runs a frame, and then reads.
class InteractorTest : public DoorsTest {
protected:
    // Sets the yaw outright instead of adding to it: 0 faces +Z, 90 faces +X, 180 faces -Z and 270
    // faces -X.
    void LookAt(float yaw) { Object("Eye").transform().SetLocalEulerAngles(Vector3(0, yaw, 0)); }
    DoorItem* Current() { return Get<DoorInteractor>("Eye").doorItem.Get(); }
};

// An item straight ahead of the look camera, at `z`, shaped by `extra` object keys.
std::string ItemAhead(float z, const std::string& extra, bool trigger = false) {
    // `extra` is pasted right after the position, so it must be empty or begin with a comma, as
    // the layer case below does.
    return R"({ "name": "Item", "position": [0, 1, )" + std::to_string(z) + "]" + extra +
           R"(, "components": [
          { "component": "BoxCollider", "isTrigger": )" +
           (trigger ? "true" : "false") + R"( },
          { "component": "DoorItem", "objectName": "Box" } ] })";
}

// One scene and whether the ray should find its item.
struct RayCase {
    // Also used as the scene's name when the cases are registered and opened, so each must be
    // unique.
    const char* what;
    std::string objects;
    bool found;
};

// The cases at 5.4 and 6 sit on either side of the reach. They are distances to the item's centre,
// while the ray already stops at the near face of its collider.
TEST_F(InteractorTest, TheRayFindsAnItemOnlyWithinReachOnSeenLayersOnItsOwnCollider) {
    const RayCase cases[] = {
        {"ahead within reach", ItemAhead(3, ""), true},
        {"near the end of the ray", ItemAhead(5.4f, ""), true},
        {"beyond rayDistance", ItemAhead(6, ""), false},
        {"on the Ignore Raycast layer", ItemAhead(3, R"(, "layer": 2)"), false},
        {"a trigger collider (queries hit triggers)", ItemAhead(3, "", true), true},
        {"behind a wall without an item", ItemAhead(4, "") + R"(,
            { "name": "Wall", "position": [0, 1, 2], "components": [ { "component": "BoxCollider", "size": [3, 3, 0.2] } ] })",
         false},
        {"collider on a child of the item",
         R"({ "name": "Item", "position": [0, 1, 3], "components": [
            { "component": "DoorItem" } ], "children": [ { "name": "Part", "components": [ { "component": "BoxCollider" } ] } ] })",
         false},
    };
    // All scenes are registered before the first is opened, and the kit root then stays alive from
    // one case to the next.
    std::vector<std::pair<std::string, std::string>> scenes;
    for (const RayCase& c : cases) scenes.emplace_back(c.what, KitScene(c.objects));
    SetScenes(scenes);
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.what);
        Open(c.what);
        Frames(2);
        if (!c.found) {
            // The kit kept from the previous case still shows its item; a miss leaves it so.
            EXPECT_EQ(Current(), nullptr);
            // Skips the display checks, which would read what an earlier case left behind.
            continue;
        }
        EXPECT_NE(Current(), nullptr);
        EXPECT_EQ(Crosshair(), Color(1, 0, 0, 1));
        EXPECT_EQ(Name(), "Box");
        // Puts the surviving kit's display back to rest. Each item here is called "Box", so
        // without this a later case could pass on the name and the red crosshair of an earlier
        // one.
        Ui().ShowName("", false);
        Ui().HighlightCrosshair(false);
    }
}

// At yaw 90 there is nothing in front of the camera. The item, the name, its background and the
// crosshair must all be reset by that single frame.
TEST_F(InteractorTest, LookingAwayClearsTheItemAndRestsTheDisplay) {
    LoadScene(KitScene(ItemAhead(3, "")));
    Frames(1);
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(NameAlpha(), 1.0f);
    LookAt(90);
    Frames(1);
    EXPECT_EQ(Current(), nullptr);
    EXPECT_EQ(NameAlpha(), 0.0f);
    EXPECT_EQ(Name(), "");
    EXPECT_EQ(Crosshair(), Color(1, 1, 1, 1));
}

TEST_F(InteractorTest, MovingFromItemToItemReplacesTheNameAndANamelessItemLeavesItStanding) {
    // A, B and C stand at yaw 0, 90 and 180, three units from the camera, and nothing stands at
    // 270. One turn and one frame therefore moves the look from one to the next.
    LoadScene(KitScene(R"(
      { "name": "A", "position": [0, 1, 3], "components": [ { "component": "BoxCollider" },
          { "component": "DoorItem", "objectName": "Cupboard" } ] },
      { "name": "B", "position": [3, 1, 0], "components": [ { "component": "BoxCollider" },
          { "component": "DoorItem", "objectName": "Drawer" } ] },
      { "name": "C", "position": [0, 1, -3], "components": [ { "component": "BoxCollider" },
          { "component": "DoorItem", "objectName": "Hidden", "showObjectName": false } ] })"));
    Frames(1);
    EXPECT_EQ(Name(), "Cupboard");
    LookAt(90);
    Frames(1);
    // The look goes from one item to another with no empty frame between, so the name must change
    // without first being cleared.
    EXPECT_EQ(Name(), "Drawer");
    EXPECT_EQ(NameAlpha(), 1.0f);
    LookAt(180);  // to the item that shows no name: the last name stays, even after leaving it
    Frames(1);
    // C is still the current item, and could be used, although it shows no name.
    EXPECT_EQ(Current(), &Get<DoorItem>("C"));
    EXPECT_EQ(Name(), "Drawer");
    LookAt(270);
    Frames(1);
    EXPECT_EQ(Current(), nullptr);
    EXPECT_EQ(Name(), "Drawer");
    // The crosshair does return to white on leaving C; the name is the one thing that stays.
    EXPECT_EQ(Crosshair(), Color(1, 1, 1, 1));
}

TEST_F(InteractorTest, PickingUpAKeyAddsItOnceHidesTheObjectAndTheDisplayRests) {
    // Both keys lie on the same line, Key1 in front of Key2, so the second can be reached only
    // after the first is hidden. They share the asset k_red, which makes the second pickup a
    // duplicate.
    LoadScene(KitScene(R"(
      { "name": "Key1", "position": [0, 1, 3], "components": [ { "component": "BoxCollider" },
          { "component": "DoorItem", "doorType": "Key", "objectName": "Key" },
          { "component": "KeyCollectable", "keyScriptable": { "asset": "k_red" }, "pickupSound": { "asset": "s_pick" } } ] },
      { "name": "Key2", "position": [0, 1, 4], "components": [ { "component": "BoxCollider" },
          { "component": "DoorItem", "doorType": "Key", "objectName": "Key" },
          { "component": "KeyCollectable", "keyScriptable": { "asset": "k_red" }, "pickupSound": { "asset": "s_pick" } } ] })"));
    // The ray has to find the key before the use key is pressed, so a frame comes first.
    Frames(1);
    Use();
    EXPECT_FALSE(Object("Key1").activeSelf());
    EXPECT_TRUE(Held("k_red"));
    Frames(1);
    // The second copy of the same key is now under the crosshair.
    EXPECT_EQ(Current(), &Get<DoorItem>("Key2"));
    Use();
    Frames(1);
    EXPECT_FALSE(Object("Key2").activeSelf());
    // Two pickups leave one entry and one slot, although the second object is hidden, logged and
    // heard just like the first.
    EXPECT_EQ(Inventory()._keyList.size(), 1u);
    EXPECT_EQ(SlotCount(), 1);
    EXPECT_EQ(Current(), nullptr);
    EXPECT_EQ(Crosshair(), Color(1, 1, 1, 1));
    EXPECT_EQ(world.transcript().Texts("door"),
              (std::vector<std::string>{"picked up Red Key", "picked up Red Key"}));
    EXPECT_EQ(world.transcript().Texts("sound").size(), 2u);  // both pickups sound
}

// Without a key asset the object stays in the scene and nothing enters the inventory, so the
// player can still see what was not picked up.
TEST_F(InteractorTest, AKeyWithoutItsKeyAssetIsIgnoredWithAWarning) {
    LoadScene(KitScene(R"(
      { "name": "Blank", "position": [0, 1, 3], "components": [ { "component": "BoxCollider" },
          { "component": "DoorItem", "doorType": "Key" }, { "component": "KeyCollectable" } ] })"));
    Frames(1);
    Use();
    EXPECT_TRUE(Inventory()._keyList.empty());
    EXPECT_TRUE(Object("Blank").activeSelf());
    EXPECT_EQ(Warnings(),
              std::vector<std::string>{
                  "KeyCollectable on 'Blank': keyScriptable is unset; the key is not picked up"});
}

TEST_F(InteractorTest, PlanksLowerTheDoorsCountButNeverBelowZero) {
    // One plank is counted but two are placed, so the second removal meets a count that is already
    // 0. The door stands at (5, 0, 5), away from the ray along +Z.
    LoadScene(KitScene(R"(
      { "name": "Door", "position": [5, 0, 5], "components": [
          { "component": "DoorInteractable", "plankCount": 1, "doorTransform": { "ref": "Door" } } ] },
      { "name": "Plank1", "position": [0, 1, 3], "components": [ { "component": "BoxCollider" },
          { "component": "DoorItem", "doorType": "Plank" },
          { "component": "PlankInteractable", "doorObject": { "ref": "Door", "component": "DoorInteractable" },
            "removePlankSound": { "asset": "s_pick" } } ] },
      { "name": "Plank2", "position": [0, 1, 4], "components": [ { "component": "BoxCollider" },
          { "component": "DoorItem", "doorType": "Plank" },
          { "component": "PlankInteractable", "doorObject": { "ref": "Door", "component": "DoorInteractable" },
            "removePlankSound": { "asset": "s_pick" } } ] })"));
    Frames(1);
    Use();
    EXPECT_EQ(Get<DoorInteractable>("Door").plankCount, 0);
    // With Plank1 hidden, this frame lets the ray move on to Plank2 before the next use.
    Frames(1);
    Use();
    Frames(1);
    // Still 0 and not -1. The second plank is hidden and heard all the same, as the next checks
    // show.
    EXPECT_EQ(Get<DoorInteractable>("Door").plankCount, 0);
    EXPECT_FALSE(Object("Plank2").activeSelf());
    EXPECT_EQ(world.transcript().Texts("sound").size(), 2u);
}

TEST_F(InteractorTest, ItemsAreNamedButNeverUsedWithoutAUseKeyOrTheirComponent) {
    std::string key = R"(
      { "name": "Key1", "position": [0, 1, 3], "components": [ { "component": "BoxCollider" },
          { "component": "DoorItem", "doorType": "Key", "objectName": "Key" },
          { "component": "KeyCollectable", "keyScriptable": { "asset": "k_red" } } ] })";
    std::string scene = KitScene(key);
    // 21 is the length of the text being replaced, `"interactionKey": "E"`, quotes and space
    // included. It occurs once in the scene, on the look camera, so a change to its spelling in
    // KitScene must be repeated here.
    scene.replace(scene.find(R"("interactionKey": "E")"), 21, R"("interactionKey": "None")");
    SetScenes({{"Unbound", scene}, {"Loose", KitScene(R"(
      { "name": "Loose", "position": [0, 1, 3], "components": [ { "component": "BoxCollider" },
          { "component": "DoorItem", "doorType": "Plank" } ] })")}});
    Open("Unbound");
    Frames(1);
    Use();
    // The ray still works without a use key: the name is shown, and the key object stays where it
    // is.
    EXPECT_EQ(Name(), "Key");
    EXPECT_TRUE(Object("Key1").activeSelf());

    // A plank item whose object has no PlankInteractable ignores the use key.
    Open("Loose");
    Frames(1);
    Use();
    EXPECT_TRUE(Object("Loose").activeSelf());
    // A missing component is passed over quietly, not reported as an error.
    EXPECT_TRUE(Errors().empty());
}

TEST_F(InteractorTest, WithoutACameraTheInteractorWarnsOnceAndLooksAtNothing) {
    // Blind stands exactly where the working look camera does, with the box straight ahead. The
    // lack of a camera is thus the one thing that can keep its item empty.
    LoadScene(KitScene(R"(
      { "name": "Blind", "position": [0, 1, 0], "components": [ { "component": "DoorInteractor" } ] },
      { "name": "Box", "position": [0, 1, 3], "components": [ { "component": "BoxCollider" }, { "component": "DoorItem" } ] })"));
    // Three frames must still give one warning, so it is not repeated with each look.
    Frames(3);
    EXPECT_EQ(Get<DoorInteractor>("Blind").doorItem.Get(), nullptr);
    EXPECT_EQ(Warnings(),
              std::vector<std::string>{
                  "DoorInteractor on 'Blind': no Camera on its object; the look ray is off"});
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace sg::test

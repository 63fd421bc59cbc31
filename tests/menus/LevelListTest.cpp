// The level list: one numbered entry per configured level, locks shown exactly on the locked
// ones, an unlocked entry starting its scene through the loading scene, a locked one refusing.
#include "MenusWorld.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/LevelSelectItem.h"

namespace sg::test {
namespace {

// Builds a level list from scene data and checks the generated entries, their layout and what
// choosing one does. The list creates its entries from one template as children named Level1,
// Level2 and so on, and tests reach them by those paths. Choosing an unlocked entry stores the
// target scene's name, fades for a second and opens the loading scene. The three levels cover a
// plain entry, one with a second name and a locked one.
const char* kLevels = R"({
  "assets": {
    "fade": { "asset": "AnimatorController", "states": [ { "name": "Idle", "length": 1, "loop": true }, { "name": "Fader In", "length": 1 } ] },
    "pic": { "asset": "Sprite" } },
  "templates": {
    "entry": { "name": "Entry",
      "components": [
        { "component": "RectTransform", "anchoredPosition": [30, 50], "sizeDelta": [600, 100] },
        { "component": "LevelSelectItem",
          "LevelImage": { "ref": "Picture", "component": "Image" },
          "levelCount": { "ref": "Number", "component": "Text" },
          "levelName": { "ref": "Name", "component": "Text" },
          "levelSubName": { "ref": "SubName", "component": "Text" },
          "lockIcon": { "ref": "Lock" } },
        { "component": "LevelEntry" } ],
      "children": [
        { "name": "Picture", "components": [ { "component": "Image" } ] },
        { "name": "Number", "components": [ { "component": "Text" } ] },
        { "name": "Name", "components": [ { "component": "Text" } ] },
        { "name": "SubName", "components": [ { "component": "Text" } ] },
        { "name": "Lock" } ] } },
  "objects": [
    { "name": "Fader", "components": [ { "component": "Animator", "controller": { "asset": "fade" } }, { "component": "Fader" } ] },
    { "name": "Levels", "components": [ { "component": "LevelList", "entryTemplate": { "template": "entry" }, "spacing": 20,
        "levels": [
          { "levelName": "Home", "levelToLoad": "Home", "levelImage": { "asset": "pic" } },
          { "levelName": "School", "hasSubLevel": true, "subLevelName": "After class", "levelToLoad": "School" },
          { "levelName": "Old House", "isLocked": true, "levelToLoad": "OldHouse" } ] } ] } ] })";

class LevelListTest : public MenusTest {
protected:
    void Build() {
        // Only scenes that a test really opens are registered; School and OldHouse are never
        // started here.
        SetScenes({{"Levels", kLevels}, {"LoadingScreen", BareScene()}, {"Home", PlayScene()}});
        Open("Levels");
        Frames(1);
    }
    std::string Shown(const std::string& path) { return Get<Text>(path).text; }
};

TEST_F(LevelListTest, EachConfiguredLevelBecomesANumberedEntryWithItsLockAndSubName) {
    Build();
    struct Row {
        const char* path;
        const char* number;
        const char* name;
        bool subNameShown;
        bool locked;
    };
    // The sub-name object is shown just for the level that has one, and the lock just for the
    // locked level, so each part is seen both on and off.
    for (const Row& row : {Row{"Levels/Level1", "1", "Home", false, false},
                           Row{"Levels/Level2", "2", "School", true, false},
                           Row{"Levels/Level3", "3", "Old House", false, true}}) {
        SCOPED_TRACE(row.path);
        std::string p = row.path;
        EXPECT_EQ(Shown(p + "/Number"), row.number);
        EXPECT_EQ(Shown(p + "/Name"), row.name);
        EXPECT_EQ(Object(p + "/SubName").activeSelf(), row.subNameShown);
        EXPECT_EQ(Object(p + "/Lock").activeSelf(), row.locked);
        // The entry's own flag must agree with the icon.
        EXPECT_EQ(Get<LevelSelectItem>(p).isLocked, row.locked);
    }
    EXPECT_EQ(Shown("Levels/Level2/SubName"), "After class");
    // Two of the levels set no picture, and that must not bring a warning.
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(LevelListTest, TheEntriesStandInAColumnFromTheTemplatesPlaceByItsHeightAndTheSpacing) {
    Build();
    // Each entry stands lower by the template's height of 100 plus the spacing of 20, starting
    // from the template's own y of 50: 50, then -70, then -190.
    const float expectedY[] = {50, -70, -190};
    for (int i = 0; i < 3; ++i) {
        const auto& rect = Get<RectTransform>("Levels/Level" + std::to_string(i + 1));
        EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 30) << i;
        EXPECT_FLOAT_EQ(rect.anchoredPosition.y, expectedY[i]) << i;
        // The height must survive the copying, since the column's step is derived from it.
        EXPECT_FLOAT_EQ(rect.sizeDelta.y, 100) << i;
    }
}

TEST_F(LevelListTest, AnUnlockedEntryStartsItsSceneThroughTheLoadingSceneALockedOneRefuses) {
    Build();
    // The locked entry is tried first, while no scene name is stored, so the missing key shows
    // that the refusal wrote nothing.
    Call("Levels/Level3", "LevelEntry", "Choose");
    // At 0.02 s a frame this is 1.6 s, longer than the fade, so a scene change that had wrongly
    // begun would be finished by now.
    Frames(80);
    EXPECT_EQ(ActiveScene(), "Levels");
    EXPECT_FALSE(PlayerPrefs::HasKey("sceneToLoad"));

    Call("Levels/Level1", "LevelEntry", "Choose");
    // The name is stored at once, before the fade ends, and so is ready when the loading scene
    // opens.
    EXPECT_EQ(PlayerPrefs::GetString("sceneToLoad"), "Home");
    // Sixty frames are 1.2 s, enough for the fade of 1 s to finish.
    Frames(60);  // the fader's second
    EXPECT_EQ(ActiveScene(), "LoadingScreen");
    EXPECT_EQ(MenuLines(), (std::vector<std::string>{"Level 3 (Old House) is locked",
                                                     "Level 1 (Home) starts Home"}));
}

}  // namespace
}  // namespace sg::test

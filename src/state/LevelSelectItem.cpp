/*
 * Fills one entry of a level list and starts its level when chosen. setLevelItem writes the
 * picture and texts and keeps the scene name and lock state, which loadThisLevel uses later. The
 * start goes through the store: the level's name is put under a key, the Fader opens the loading
 * scene, and that scene reads the key.
 */
#include "state/LevelSelectItem.h"

#include "platform/core/Behaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "state/Fader.h"
#include "state/SceneFlow.h"

namespace sg {

// The image, text and lock references are used directly, so assign them before calling. The number
// is shown as given; where counting begins is up to the caller.
void LevelSelectItem::setLevelItem(AssetRef<Sprite> picture, int number, const std::string& name,
                                   bool hasSubName, const std::string& subName,
                                   const std::string& scene, bool locked) {
    LevelImage->sprite = std::move(picture);
    levelCount->text = std::to_string(number);
    levelName->text = name;
    // The first branch sets the text without activating the object, so it counts on the sub-name
    // being active already.
    if (hasSubName)
        levelSubName->text = subName;
    else
        levelSubName->gameObject().SetActive(false);
    levelToLoad = scene;
    isLocked = locked;
    // Icon and isLocked come from the same argument and so agree here; changing isLocked elsewhere
    // does not update the icon.
    lockIcon->SetActive(locked);
}

// Unpacks the record into the longer overload, so an entry is filled in one place.
void LevelSelectItem::setLevelItem(const LevelItemsConfiguration& c, int number) {
    setLevelItem(c.levelImage, number, c.levelName, c.hasSubLevel, c.subLevelName, c.levelToLoad,
                 c.isLocked);
}

void LevelSelectItem::loadThisLevel() {
    // Tested before anything is stored, so choosing a locked entry leaves a target already in the
    // store untouched.
    if (isLocked) return;
    // Stored before the fade begins, because the loading scene reads this key in its Start.
    PlayerPrefs::SetString(sceneflow::kSceneToLoad, levelToLoad);
    Fader* fader = FindObjectOfType<Fader>();
    if (!fader) {
        Debug::LogError(LogPrefix() + ": the scene has no Fader; '" + levelToLoad +
                        "' cannot be started");
        return;
    }
    // The Fader gets the loading scene, not the level: for levelToLoad "Home" it opens the loading
    // scene, which then opens Home.
    fader->FadeIntoLevel(sceneflow::kLoadingScreen);
}

void LevelSelectItem::Describe(Registry& r) {
    r.Record<LevelItemsConfiguration>("LevelItemsConfiguration")
        .Field("levelName", &LevelItemsConfiguration::levelName)
        .Field("hasSubLevel", &LevelItemsConfiguration::hasSubLevel)
        .Field("subLevelName", &LevelItemsConfiguration::subLevelName)
        .Field("isLocked", &LevelItemsConfiguration::isLocked)
        .Field("levelToLoad", &LevelItemsConfiguration::levelToLoad)
        .Names(FieldRole::Scene)
        .Field("levelImage", &LevelItemsConfiguration::levelImage);
    r.Component<LevelSelectItem>("LevelSelectItem")
        .Base<Behaviour>()
        .Doc(
            "A level-list entry; loadThisLevel starts an unlocked level through the loading scene.")
        .Field("LevelImage", &LevelSelectItem::LevelImage, "Image of the level picture")
        .Field("levelCount", &LevelSelectItem::levelCount, "Text of the level number")
        .Field("levelName", &LevelSelectItem::levelName, "Text of the level name")
        .Field("levelSubName", &LevelSelectItem::levelSubName,
               "Text of the sub-name (hidden without one)")
        .Field("lockIcon", &LevelSelectItem::lockIcon, "shown exactly when locked")
        .Field("isLocked", &LevelSelectItem::isLocked, "a locked entry ignores loadThisLevel")
        .Field("levelToLoad", &LevelSelectItem::levelToLoad, "scene the entry starts")
        .Names(FieldRole::Scene)
        .Op("loadThisLevel", &LevelSelectItem::loadThisLevel);
}

}  // namespace sg

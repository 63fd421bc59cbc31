#pragma once
// One entry of a level list: its picture, number, names and lock. Choosing an unlocked entry
// hands its scene to the loading scene through the scene's Fader.
#include <string>

#include "platform/core/Asset.h"
#include "platform/core/Behaviour.h"

namespace sg {

class GameObject;
class Image;
class Registry;
class Sprite;
class Text;

// What an entry is made from; the menu's level list numbers its entries from 1 in list order.
struct LevelItemsConfiguration {
    std::string levelName;
    bool hasSubLevel = false;
    std::string subLevelName;
    bool isLocked = false;
    std::string levelToLoad;
    AssetRef<Sprite> levelImage;
};

class LevelSelectItem : public Behaviour {
public:
    Ref<Image> LevelImage;
    Ref<Text> levelCount;
    Ref<Text> levelName;
    Ref<Text> levelSubName;
    Ref<GameObject> lockIcon;
    bool isLocked = false;
    std::string levelToLoad;

    void setLevelItem(AssetRef<Sprite> picture, int number, const std::string& name,
                      bool hasSubName, const std::string& subName, const std::string& scene,
                      bool locked);
    void setLevelItem(const LevelItemsConfiguration& config, int number);
    void loadThisLevel();

    static void Describe(Registry& r);
};

}  // namespace sg

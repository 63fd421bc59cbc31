#pragma once
// One slot of the key inventory panel: the key's picture and name.
#include <string>

#include "platform/core/Asset.h"
#include "platform/core/Behaviour.h"

namespace sg {

class Image;
class RichText;
class Sprite;

class InventorySlot : public Behaviour {
public:
    Ref<Image> KeyImage;
    Ref<RichText> KeyNameText;

    void SlotSprite(AssetRef<Sprite> sprite);
    void SlotText(const std::string& text);
    void SetSlot(AssetRef<Sprite> sprite, const std::string& keyName);

    static void Describe(Registry& r);
};

}  // namespace sg

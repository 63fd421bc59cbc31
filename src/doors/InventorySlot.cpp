/*
 * Puts a key's sprite and name into the image and text of one slot; DoorUIManager calls SetSlot
 * right after it creates the slot.
 */
#include "doors/InventorySlot.h"

#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"

namespace sg {

void InventorySlot::SlotSprite(AssetRef<Sprite> sprite) { KeyImage->sprite = std::move(sprite); }

void InventorySlot::SlotText(const std::string& text) { KeyNameText->text = text; }

// KeyImage and KeyNameText must be set on the template before this runs. The sprite reference
// comes by value and is moved along, so the caller's own reference is untouched.
void InventorySlot::SetSlot(AssetRef<Sprite> sprite, const std::string& keyName) {
    SlotSprite(std::move(sprite));
    SlotText(keyName);
}

void InventorySlot::Describe(Registry& r) {
    r.Component<InventorySlot>("InventorySlot")
        .Base<Behaviour>()
        .Doc(
            "On the slot template of the key inventory panel; the prompt display fills it with "
            "a key's sprite and name.")
        .Field("KeyImage", &InventorySlot::KeyImage, "Image that shows the key's keySprite")
        .Field("KeyNameText", &InventorySlot::KeyNameText, "RichText that shows the key's keyName");
}

}  // namespace sg

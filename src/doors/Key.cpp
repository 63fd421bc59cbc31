/*
 * Registers the Key asset type and its two fields, the name and the sprite, so keys are data
 * assets rather than components on an object.
 */
#include "doors/Key.h"

#include "platform/core/Reflection.h"
#include "platform/ui/Sprite.h"

namespace sg {

void Key::Describe(Registry& r) {
    r.AssetType<Key>("Key")
        .Doc(
            "A key for lockable doors. Doors compare keys by asset, not by name: two Key assets "
            "with the same keyName are different keys.")
        .Field("keyName", &Key::keyName,
               "name shown in the inventory slot and in \"<keyName> Removed\"")
        .Field("keySprite", &Key::keySprite, "Sprite asset shown in the inventory slot");
}

}  // namespace sg

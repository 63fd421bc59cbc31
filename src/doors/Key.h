#pragma once
// A key of the door kit: a data asset told apart by identity, so a door accepts exactly the key
// asset it names, in whichever scene the key was picked up.
#include <string>

#include "platform/core/Asset.h"

namespace sg {

class Registry;
class Sprite;

class Key : public Asset {
public:
    std::string keyName = "Key";  // shown in the inventory slot and when a door uses the key up
    AssetRef<Sprite> keySprite;   // shown in the inventory slot

    const std::string& _KeyName() const { return keyName; }
    const AssetRef<Sprite>& _KeySprite() const { return keySprite; }

    static void Describe(Registry& r);
};

}  // namespace sg

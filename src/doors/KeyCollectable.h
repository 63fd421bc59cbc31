#pragma once
// A key lying in the scene: using it puts its Key into the inventory, plays the pickup sound and
// hides the key object for good.
#include "platform/core/Asset.h"
#include "platform/core/Behaviour.h"

namespace sg {

class Key;
class Sound;

class KeyCollectable : public Behaviour {
public:
    AssetRef<Key> keyScriptable;  // the key that picking it up grants
    AssetRef<Sound> pickupSound;

    void KeyPickup();

    static void Describe(Registry& r);
};

}  // namespace sg

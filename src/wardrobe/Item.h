#pragma once
// A data holder for an inventory system: an item's id, count, name and pickup sound. Nothing in
// the game reads it; the door kit has items of its own.
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"

namespace sg {

class Item : public Behaviour {
public:
    int itemID = 0;
    int itemCount = 0;
    std::string itemName;
    AssetRef<AudioClip> pickupSound;

    static void Describe(Registry& r);
};

}  // namespace sg

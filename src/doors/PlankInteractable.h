#pragma once
// A plank nailed over a door: pulling it away lowers the door's plank count, plays a sound and
// hides the plank for good.
#include "platform/core/Asset.h"
#include "platform/core/Behaviour.h"

namespace sg {

class DoorInteractable;
class Sound;

class PlankInteractable : public Behaviour {
public:
    Ref<DoorInteractable> doorObject;  // the door it blocks
    AssetRef<Sound> removePlankSound;

    void RemovePlank();

    static void Describe(Registry& r);
};

}  // namespace sg

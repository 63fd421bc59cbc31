#pragma once
// Something the look ray can use: a door or drawer, a key to pick up or a plank over a door. The
// component of its kind on the same object is found once, when it is created.
#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"

namespace sg {

class DoorInteractable;
class KeyCollectable;
class PlankInteractable;

class DoorItem : public Behaviour {
public:
    enum class DoorType : int32_t { None = 0, Door = 1, Key = 2, Plank = 3 };

    bool showObjectName = true;
    std::string objectName = "Use";
    DoorType doorType = DoorType::None;
    // Found when created, by doorType; not scene properties.
    Ref<DoorInteractable> doorController;
    Ref<KeyCollectable> keyCollectable;
    Ref<PlankInteractable> plankInteractable;

    void Awake() override;

    void ShowObjectName(bool isActive);
    void ObjectInteraction();

    static void Describe(Registry& r);
};

}  // namespace sg

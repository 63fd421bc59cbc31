#pragma once
// A door that plays "DoorOpen" / "DoorClose" when the player, within 2 units, clicks on any
// object tagged "Door".
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/math/Ray.h"

namespace sg {

class Door : public Behaviour {
public:
    float distance = 0;      // run time: distance to the player
    Ref<GameObject> player;  // run time: the object tagged "Player", found at start
    Ray ray;                 // run time: the last pointer ray
    bool opened = false;

    void Start() override;
    void Update() override;

    static constexpr float kReach = 2;

    static void Describe(Registry& r);
};

}  // namespace sg

#pragma once
// A pickup that restores hit points to the player who walks into it, then vanishes.
#include "platform/core/Behaviour.h"

namespace sg {

class HealingItem : public Behaviour {
public:
    int amount = 20;

    void OnTriggerEnter(Collider& other) override;

    static void Describe(Registry& r);
};

}  // namespace sg

#pragma once
// The player's hit points as a filled image that moves toward health / maxHealth at one full
// bar per second of real time.
#include "platform/core/Behaviour.h"
#include "platform/ui/Image.h"

namespace sg {

class HealthBar : public Behaviour {
public:
    Ref<Image> hpBar;
    Ref<GameObject> player;

    // health / maxHealth of the player's Status; 0 when maxHealth is 0 (or less).
    static float Ratio(int health, int maxHealth);

    void Start() override;
    void Update() override;

    static void Describe(Registry& r);
};

}  // namespace sg

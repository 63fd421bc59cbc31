#pragma once
// Lights off and on: MatiLampu shows the darkness and pulls a linear fog in to 8 units;
// HidupLampu mirrors it and lets the fog out to 14. Unset objects are skipped; other fog modes
// are left alone. No state: calling either twice is the same as once.
#include "platform/core/Behaviour.h"

namespace sg {

class Blackout : public Behaviour {
public:
    Ref<GameObject> gelap;
    Ref<GameObject> switchon;
    Ref<GameObject> switchoff;

    static constexpr float kDarkFogEnd = 8.0f;
    static constexpr float kLitFogEnd = 14.0f;

    void MatiLampu();
    void HidupLampu();

    static void Describe(Registry& r);

private:
    void Apply(bool dark);
};

// Asks what fog is in effect; a blackout changes the end distance of linear fog only.
bool FogIsLinear();

}  // namespace sg

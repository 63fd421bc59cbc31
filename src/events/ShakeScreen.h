#pragma once
// Shakes its object (the main camera) up and down for a while. The offsets are added to the
// world height each frame and never undone, so they add up over a shake.
#include "platform/core/Behaviour.h"

namespace sg {

class Registry;

class ShakeScreen : public Behaviour {
public:
    bool onShaking = false;
    float shakeValue = 0.3f;  // the last offset
    float shakingv = 0.3f;    // the current strength

    // Ignored while a shake runs.
    void Shake(float val, float dur);
    void LateUpdate() override;

    static void Describe(Registry& r);

private:
    Routine ShakeFor(float val, float dur);
};

}  // namespace sg

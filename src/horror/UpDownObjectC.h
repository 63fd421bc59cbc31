#pragma once
// Bobbing: moves along the object's own axes at (moveX, moveY, moveZ) units per second and
// reverses every `duration` seconds. A reversal takes effect from the next frame and its frame
// does not count, so a leg lasts `duration` rounded up to whole frames, plus one frame.
// UpDownHilang also stops for good when the player enters its trigger volume.
#include "platform/core/Behaviour.h"

namespace sg {

class UpDownObjectC : public Behaviour {
public:
    float moveX = 0;
    float moveY = 5.0f;
    float moveZ = 0;
    float wait = 0;  // seconds travelled in the current direction
    float duration = 1.0f;

    void Update() override;

    static void Describe(Registry& r);
};

class UpDownHilang : public UpDownObjectC {
public:
    void OnTriggerEnter(Collider& other) override;

    static void Describe(Registry& r);
};

}  // namespace sg

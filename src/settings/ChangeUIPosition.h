#pragma once
// Slides a user-interface element sideways to a set x and back to where it started.
#include "platform/core/Behaviour.h"

namespace sg {

class RectTransform;

class ChangeUIPosition : public Behaviour {
public:
    Ref<RectTransform> uiElement;
    float newPositionX = 0;
    Vector2 originalPosition;  // the element's anchored position before the first frame

    void Start() override;

    // Anchored x to newPositionX; y stays.
    void ChangePosition();
    void ChangeBackToOriginalPosition();

    static void Describe(Registry& r);
};

}  // namespace sg

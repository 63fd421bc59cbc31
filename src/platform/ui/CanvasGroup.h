#pragma once
// A transparency group: fades and switches the interaction of a UI subtree as a whole.
#include "platform/core/Component.h"

namespace sg {

class Registry;

class CanvasGroup : public Behaviour {
public:
    float alpha = 1;           // multiplies the alpha of every graphic below, 0..1
    bool interactable = true;  // false: buttons below ignore presses
    bool blocksRaycasts = true;

    static void Describe(Registry& r);
};

}  // namespace sg

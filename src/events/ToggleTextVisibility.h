#pragma once
// Flips the UI text on its own object on and off (ToggleText, for buttons and animation events).
#include "platform/core/Behaviour.h"

namespace sg {

class Registry;
class Text;

class ToggleTextVisibility : public Behaviour {
public:
    Ref<Text> textComponent;  // taken from this object before the first frame

    void ToggleText();
    void Start() override;

    static void Describe(Registry& r);
};

}  // namespace sg

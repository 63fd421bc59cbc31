#pragma once
// The pause menu's title and description of the item under the pointer.
#include <string>

#include "platform/core/Behaviour.h"

namespace sg {

class GameObject;
class Registry;
class Text;

class PauseMenuOptions : public Behaviour {
public:
    Ref<Text> SelectedItemText;
    Ref<Text> SelectedItemInfoText;
    Ref<GameObject> OptionsContainer;

    // Called each time the pause menu opens.
    void Init();
    void OnHoverTextChange(std::string itemName);

    static void Describe(Registry& r);
};

}  // namespace sg

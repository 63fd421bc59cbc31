#pragma once
// A drawer toggled by a click on its object, through its animator's open and close states.
#include <string>

#include "platform/core/Behaviour.h"

namespace sg {

class Animator;

class DrawerInteraction : public Behaviour {
public:
    Ref<Animator> drawerAnimator;  // own animator when unset
    std::string openAnimationName = "Open";
    std::string closeAnimationName = "Close";
    bool isOpen = false;

    void Start() override;
    void OnMouseDown() override;

    void OpenDrawer();
    void CloseDrawer();

    static void Describe(Registry& r);
};

}  // namespace sg

/*
 * Toggles a drawer between two animator states on mouse clicks, with isOpen as the only record of
 * which state was asked for last.
 */
#include "doors/DrawerInteraction.h"

#include "platform/animation/Animator.h"

namespace sg {

// Nothing is played here, so a drawer that begins with isOpen true must already be posed open.
void DrawerInteraction::Start() {
    if (!drawerAnimator) drawerAnimator = GetComponent<Animator>();
}

void DrawerInteraction::OnMouseDown() {
    if (isOpen)
        CloseDrawer();
    else
        OpenDrawer();
}

// Plays the state whatever isOpen says; only OnMouseDown tests it. The flag changes at once, not
// when the animation ends, so a click midway plays the other state.
void DrawerInteraction::OpenDrawer() {
    drawerAnimator->Play(openAnimationName);
    isOpen = true;
}

void DrawerInteraction::CloseDrawer() {
    drawerAnimator->Play(closeAnimationName);
    isOpen = false;
}

void DrawerInteraction::Describe(Registry& r) {
    r.Component<DrawerInteraction>("DrawerInteraction")
        .Base<Behaviour>()
        .Doc(
            "A drawer toggled by a click on its object: plays openAnimationName or "
            "closeAnimationName on drawerAnimator.")
        .Field("drawerAnimator", &DrawerInteraction::drawerAnimator, "Animator (own when unset)")
        .Field("openAnimationName", &DrawerInteraction::openAnimationName, "state that opens it")
        .Field("closeAnimationName", &DrawerInteraction::closeAnimationName, "state that closes it")
        .Field("isOpen", &DrawerInteraction::isOpen, "open")
        .Op("OpenDrawer", &DrawerInteraction::OpenDrawer)
        .Op("CloseDrawer", &DrawerInteraction::CloseDrawer);
}

}  // namespace sg

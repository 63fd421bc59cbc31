/*
 * Decides whether a button takes a press and runs its onClick calls when it does. Press asks
 * isInteractable first, then keeps pressing_ set while the calls run, which is how a nested press
 * is recognised.
 */
#include "platform/ui/Button.h"

#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FlagScope.h"

namespace sg {

bool Button::isInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    // The climb starts at the button's own object, so a group placed there counts too. A disabled
    // group is passed over; one enabled group that forbids interaction is enough.
    for (const Transform* t = &transform(); t; t = t->parent())
        for (CanvasGroup* group : t->gameObject().GetComponents<CanvasGroup>())
            if (group->enabled() && !group->interactable) return false;
    return true;
}

void Button::Press() {
    if (!isInteractable()) return;
    if (pressing_) {
        Debug::LogWarning("Button on '" + gameObject().Path() +
                          "': onClick pressed the button again; ignored");
        return;
    }
    // Cleared also when a call throws, so the button does not stay blocked.
    FlagScope scope(pressing_);
    onClick.Invoke();
}

void Button::Describe(Registry& r) {
    r.Component<Button>("Button")
        .Base<Behaviour>()
        .Doc("A button; \"Press\" runs its onClick calls in order.")
        .Field("onClick", &Button::onClick, "Calls run on a press: [{ target, call, arg }]")
        .Field("interactable", &Button::interactable, "Takes presses")
        .Op("Press", &Button::Press);
}

}  // namespace sg

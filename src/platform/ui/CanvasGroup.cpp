/*
 * Registers the group's fields under their scene names. The values take effect in their readers:
 * Button::isInteractable looks at interactable on the button's object and its ancestors.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/Reflection.h"

namespace sg {

void CanvasGroup::Describe(Registry& r) {
    r.Component<CanvasGroup>("CanvasGroup")
        .Base<Behaviour>()
        .Doc("Transparency and interaction of a UI subtree.")
        .Field("alpha", &CanvasGroup::alpha, "Opacity of the subtree, 0..1")
        .Field("interactable", &CanvasGroup::interactable, "Buttons below take presses")
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts, "The subtree catches pointer rays");
}

}  // namespace sg

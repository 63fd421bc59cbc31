/*
 * Moves one UI element between two horizontal positions on request. Start records where the
 * element stands, and both operations then write to the same anchoredPosition, so the way back
 * depends on Start having run first.
 */
#include "settings/ChangeUIPosition.h"

#include "platform/ui/RectTransform.h"

namespace sg {

// Taken once, so ChangePosition can be called repeatedly without overwriting the place to return
// to.
void ChangeUIPosition::Start() { originalPosition = uiElement->anchoredPosition; }

void ChangeUIPosition::ChangePosition() {
    RectTransform& element = *uiElement;
    element.anchoredPosition = Vector2(newPositionX, element.anchoredPosition.y);
}

void ChangeUIPosition::ChangeBackToOriginalPosition() {
    // Restores y as well as x, so a vertical move made since Start is undone too.
    uiElement->anchoredPosition = originalPosition;
}

void ChangeUIPosition::Describe(Registry& r) {
    r.Component<ChangeUIPosition>("ChangeUIPosition")
        .Base<Behaviour>()
        .Doc(
            "Moves a UI element to anchored x newPositionX (ChangePosition) and back to where it "
            "was before the first frame (ChangeBackToOriginalPosition).")
        .Field("uiElement", &ChangeUIPosition::uiElement, "the element's RectTransform")
        .Field("newPositionX", &ChangeUIPosition::newPositionX,
               "anchored x, in canvas units, to move to")
        .Field("originalPosition", &ChangeUIPosition::originalPosition,
               "set at run time: the anchored position before the first frame")
        .Op("ChangePosition", &ChangeUIPosition::ChangePosition)
        .Op("ChangeBackToOriginalPosition", &ChangeUIPosition::ChangeBackToOriginalPosition);
}

}  // namespace sg

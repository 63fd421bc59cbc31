/*
 * Binds the five layout fields of the rectangle component to their registered names and help texts
 * through member pointers; no layout is computed here.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/Reflection.h"

namespace sg {

void RectTransform::Describe(Registry& r) {
    // The component's name and the field names are plain strings, so renaming a C++ member leaves
    // the registered names as they are.
    r.Component<RectTransform>("RectTransform")
        .Base<Behaviour>()
        .Doc("Rectangle layout of a UI object.")
        .Field("anchoredPosition", &RectTransform::anchoredPosition,
               "Offset of the pivot from the anchors")
        .Field("sizeDelta", &RectTransform::sizeDelta, "Size in canvas units")
        .Field("anchorMin", &RectTransform::anchorMin,
               "Lower-left anchor as a fraction of the parent")
        .Field("anchorMax", &RectTransform::anchorMax,
               "Upper-right anchor as a fraction of the parent")
        .Field("pivot", &RectTransform::pivot,
               "Point of the rectangle that is placed, as a fraction of it");
}

}  // namespace sg

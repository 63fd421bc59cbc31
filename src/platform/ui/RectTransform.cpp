#include "platform/ui/RectTransform.h"

#include "platform/core/Reflection.h"

namespace sg {

void RectTransform::Describe(Registry& r) {
    r.Component<RectTransform>("RectTransform")
        .Base<Behaviour>()
        .Doc("Rectangle layout of a UI object.")
        .Field("anchoredPosition", &RectTransform::anchoredPosition,
               "Offset of the pivot from the anchors (default [0, 0])")
        .Field("sizeDelta", &RectTransform::sizeDelta, "Size in canvas units (default [100, 100])")
        .Field("anchorMin", &RectTransform::anchorMin,
               "Lower-left anchor as a fraction of the parent (default [0.5, 0.5])")
        .Field("anchorMax", &RectTransform::anchorMax,
               "Upper-right anchor as a fraction of the parent (default [0.5, 0.5])")
        .Field("pivot", &RectTransform::pivot,
               "Point of the rectangle that is placed, as a fraction of it (default [0.5, 0.5])");
}

}  // namespace sg

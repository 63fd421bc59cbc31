#pragma once
// Rectangle layout of a UI object, kept beside its Transform: where the rectangle sits relative
// to its anchors in the parent, and how large it is.
#include "platform/core/Component.h"
#include "platform/math/Vector2.h"

namespace sg {

class Registry;

class RectTransform : public Behaviour {
public:
    Vector2 anchoredPosition;       // pivot offset from the anchors, in canvas units
    Vector2 sizeDelta{100, 100};    // size (beyond the anchors' span when they are apart)
    Vector2 anchorMin{0.5f, 0.5f};  // anchors, as fractions of the parent rectangle
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};  // the point of the rectangle that anchoredPosition places

    static void Describe(Registry& r);
};

}  // namespace sg

#pragma once
// A plain UI text.
#include <string>

#include "platform/core/Asset.h"
#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"

namespace sg {

// Where the lines sit in a text's rectangle: rows top to bottom, each left to right.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

const char* TextAnchorName(TextAnchor anchor);

class Text : public Graphic {
public:
    GraphicString text{this};
    AssetRef<Font> font;  // empty: the default face
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;

    const std::string* shownText() const override { return &text.str(); }

    static void Describe(Registry& r);
};

}  // namespace sg

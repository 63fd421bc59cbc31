#pragma once
// A UI text with style flags (bold, italic, case...) and markup in its text.
#include <string>

#include "platform/core/Asset.h"
#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace sg {

// Flags: combine with |.
enum FontStyles {
    Normal = 0,
    Bold = 1,
    Italic = 2,
    Underline = 4,
    LowerCase = 8,
    UpperCase = 16,
    SmallCaps = 32,
    Strikethrough = 64
};

class RichText : public Graphic {
public:
    GraphicString text{this};
    AssetRef<Font> font;
    float fontSize = 36;
    int fontStyle = FontStyles::Normal;  // FontStyles flags
    TextAnchor alignment = TextAnchor::UpperLeft;

    const std::string* shownText() const override { return &text.str(); }

    static void Describe(Registry& r);
};

}  // namespace sg

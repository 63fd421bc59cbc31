#pragma once
// A plain UI text.
#include <string>

#include "platform/core/Asset.h"
#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"

namespace sg {

class Text : public Graphic {
public:
    std::string text;
    AssetRef<Font> font;  // empty: the default face
    int fontSize = 14;

    const std::string* shownText() const override { return &text; }

    static void Describe(Registry& r);
};

}  // namespace sg

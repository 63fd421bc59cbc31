#include "platform/ui/Text.h"

#include "platform/core/Reflection.h"

namespace sg {

void Text::Describe(Registry& r) {
    r.Component<Text>("Text")
        .Base<Graphic>()
        .Doc("A plain UI text; its changes appear in the transcript as \"<path>: <text>\".")
        .Field("text", &Text::text, "What it shows")
        .Field("font", &Text::font, "Font asset (none: the built-in face)")
        .Field("fontSize", &Text::fontSize, "Size in points");
}

}  // namespace sg

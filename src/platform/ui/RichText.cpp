/*
 * Registers the style flags as an enumeration and the styled text as a component built on Graphic.
 * The two meet in fontStyle, an int that holds a sum of flags.
 */
#include "platform/ui/RichText.h"

#include "platform/core/Reflection.h"

namespace sg {

void RichText::Describe(Registry& r) {
    // The values are powers of two, so a sum can be taken apart again: Bold with Underline is 1 +
    // 4 = 5. Normal is 0 and adds nothing.
    r.Enum<FontStyles>("FontStyles", {{"Normal", FontStyles::Normal},
                                      {"Bold", FontStyles::Bold},
                                      {"Italic", FontStyles::Italic},
                                      {"Underline", FontStyles::Underline},
                                      {"LowerCase", FontStyles::LowerCase},
                                      {"UpperCase", FontStyles::UpperCase},
                                      {"SmallCaps", FontStyles::SmallCaps},
                                      {"Strikethrough", FontStyles::Strikethrough}});
    // fontStyle is bound as an int because a combination such as 5 has no enumerator of its own.
    // alignment has the type TextAnchor, whose names Text::Describe registers.
    r.Component<RichText>("RichText")
        .Base<Graphic>()
        .Doc("A styled UI text; its changes appear in the transcript as \"<path>: <text>\".")
        .Field("text", &RichText::text, "What it shows, markup included")
        .Field("font", &RichText::font, "Font asset (none: the built-in face)")
        .Field("fontSize", &RichText::fontSize, "Size in points")
        .Field("fontStyle", &RichText::fontStyle,
               "Sum of style flags: Bold 1, Italic 2, Underline 4, LowerCase 8, UpperCase 16, "
               "SmallCaps 32, "
               "Strikethrough 64")
        .Field("alignment", &RichText::alignment,
               "Where the lines sit in the rectangle, as a Text's: UpperLeft, UpperCenter, "
               "UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter or "
               "LowerRight");
}

}  // namespace sg

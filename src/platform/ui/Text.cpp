/*
 * Registers the plain text component and turns anchors into names. One table of name and value
 * pairs serves both the enumeration's registration and TextAnchorName, so the two cannot drift
 * apart.
 */
#include "platform/ui/Text.h"

#include <utility>
#include <vector>

#include "platform/core/Reflection.h"

namespace sg {

namespace {

const std::vector<std::pair<std::string, TextAnchor>>& AnchorNames() {
    // Built on first use and kept until the program ends, which is what lets TextAnchorName hand
    // out pointers into it.
    static const std::vector<std::pair<std::string, TextAnchor>> names = {
        {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
        {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
        {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
        {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
        {"LowerRight", TextAnchor::LowerRight}};
    return names;
}

}  // namespace

// The caller gets a pointer to a string owned by the table and must not free it.
const char* TextAnchorName(TextAnchor anchor) {
    for (const auto& [name, value] : AnchorNames())
        if (value == anchor) return name.c_str();
    // Reached just for a value outside the nine anchors, for instance one cast from an int.
    return "UpperLeft";
}

void Text::Describe(Registry& r) {
    r.Enum<TextAnchor>("TextAnchor", AnchorNames());
    r.Component<Text>("Text")
        .Base<Graphic>()
        .Doc("A plain UI text; its changes appear in the transcript as \"<path>: <text>\".")
        .Field("text", &Text::text, "What it shows")
        .Field("font", &Text::font, "Font asset (none: the built-in face)")
        .Field("fontSize", &Text::fontSize, "Size in points")
        .Field("alignment", &Text::alignment,
               "Where the lines sit in the rectangle: UpperLeft, UpperCenter, UpperRight, "
               "MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter or LowerRight");
}

}  // namespace sg

/*
 * Turns immediate-mode calls into GUILabel records and hands them to the current world's UISystem.
 * A button is such a label plus a pointer test made during the same call, so it keeps no state
 * between frames.
 */
#include "platform/ui/GUI.h"

#include "platform/core/Reflection.h"
#include "platform/core/World.h"
#include "platform/ui/UISystem.h"

namespace sg {

// Copied into each label as it is added, so a later change leaves labels already added as they
// are.
Color GUI::color = Color::white;

void GUI::Label(const Rect& rect, const std::string& text) { Label(rect, text, GUIStyle{}); }

void GUI::Label(const Rect& rect, const std::string& text, const GUIStyle& style) {
    World::Current().Service<UISystem>().AddLabel(GUILabel{rect, text, style, color});
}

bool GUI::Button(const Rect& rect, const std::string& text) {
    World& world = World::Current();
    // Added before the pointer test, so the button is drawn whether or not it is clicked.
    world.Service<UISystem>().AddLabel(GUILabel{rect, text, GUIStyle{}, color});
    if (!world.input().GetMouseButtonDown(0)) return false;
    // The pointer counts from the bottom left, the GUI from the top left.
    Vector2 p = world.input().mousePosition();
    // Flips y to match the rectangle: on a screen 600 high, a pointer at y 580 is tested at 20
    // from the top.
    return rect.Contains(Vector2(p.x, world.screenSize.y - p.y));
}

void GUIStyle::Describe(Registry& r) {
    r.Record<GUIStyle>("GUIStyle")
        .Doc("Text style of an immediate-mode label.")
        .Field("fontSize", &GUIStyle::fontSize, "Size in points; 0 is the default size (default 0)")
        .Field("textColor", &GUIStyle::textColor, "Colour of the text")
        .Field("fontStyle", &GUIStyle::fontStyle, "FontStyles flags")
        .Field("alignment", &GUIStyle::alignment, "0..8, upper left to lower right by rows")
        .Field("wordWrap", &GUIStyle::wordWrap, "Wrap long text");
}

}  // namespace sg

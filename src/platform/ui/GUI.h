#pragma once
// Immediate-mode GUI: behaviours draw labels from OnGUI each frame. The UISystem collects each
// pass; a label whose text was not shown in the previous pass goes into the transcript.
// Rectangles are in screen pixels, origin at the top left.
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Rect.h"

namespace sg {

class Registry;

struct GUIStyle {
    int fontSize = 0;  // 0: the default size
    Color textColor = Color::white;
    int fontStyle = 0;  // FontStyles flags
    int alignment = 0;  // 0..8: upper left, centre, right; middle...; lower...
    bool wordWrap = false;

    static void Describe(Registry& r);
};

struct GUILabel {
    Rect rect;
    std::string text;
    GUIStyle style;
    Color color = Color::white;  // GUI::color when drawn
};

struct GUI {
    static void Label(const Rect& rect, const std::string& text);
    static void Label(const Rect& rect, const std::string& text, const GUIStyle& style);
    // Drawn like a label; true on the frame the pointer's first button goes down inside it.
    static bool Button(const Rect& rect, const std::string& text);
    static Color color;  // tint of what is drawn next; kept across frames
};

}  // namespace sg

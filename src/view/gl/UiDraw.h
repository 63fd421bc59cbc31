#pragma once
// Draws a UiFrame with Dear ImGui's draw lists: rectangles for images and sliders, texts wrapped
// at their rectangles, scaled from the canvas's reference resolution to the pixels it covers.
#include <imgui.h>

#include "view/UiLayout.h"

namespace sg::view {

// Adds the face the game's texts are drawn in (a TrueType sans face when the system has one,
// else Dear ImGui's own) to the font atlas; call before the atlas is built.
ImFont* AddGameFont(ImGuiIO& io);

// `origin` and `size`: the game view's rectangle in the draw list's pixels (origin top left).
void DrawUi(ImDrawList& list, ImFont* font, const UiFrame& ui, ImVec2 origin, ImVec2 size);

}  // namespace sg::view

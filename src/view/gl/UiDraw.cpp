#include "view/gl/UiDraw.h"

#include <algorithm>
#include <filesystem>

namespace sg::view {

namespace {

// The size the game face is rasterised at: large enough that a dialogue line scaled down to a
// window stays sharp.
constexpr float kGameFontPixels = 40;

ImU32 ToImColor(const Color& c) {
    auto byte = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

}  // namespace

ImFont* AddGameFont(ImGuiIO& io) {
    for (const char* path :
         {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf",
          "/usr/share/fonts/dejavu/DejaVuSans.ttf"}) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec))
            if (ImFont* font = io.Fonts->AddFontFromFileTTF(path, kGameFontPixels)) return font;
    }
    ImFontConfig config;
    config.SizePixels = 13;
    return io.Fonts->AddFontDefault(&config);
}

void DrawUi(ImDrawList& list, ImFont* font, const UiFrame& ui, ImVec2 origin, ImVec2 size) {
    if (ui.screen.width <= 0 || ui.screen.height <= 0 || size.x <= 0 || size.y <= 0) return;
    float sx = size.x / ui.screen.width, sy = size.y / ui.screen.height;
    auto toPixels = [&](const Rect& r, ImVec2& a, ImVec2& b) {
        a = ImVec2(origin.x + (r.x - ui.screen.x) * sx,
                   origin.y + (ui.screen.height - (r.y - ui.screen.y) - r.height) * sy);
        b = ImVec2(a.x + r.width * sx, a.y + r.height * sy);
    };
    list.PushClipRect(origin, ImVec2(origin.x + size.x, origin.y + size.y), true);
    if (font) list.PushTextureID(font->ContainerAtlas->TexID);
    for (const UiItem& item : ui.items) {
        ImVec2 a, b;
        toPixels(item.rect, a, b);
        ImU32 color = ToImColor(item.color);
        if (item.kind == UiItem::Kind::Rect) {
            list.AddRectFilled(a, b, color);
            continue;
        }
        if (!font) continue;
        float pixels = item.fontSize * sy;
        if (pixels < 1) continue;
        const char* begin = item.text.c_str();
        const char* end = begin + item.text.size();
        float wrap = item.wordWrap ? std::max(b.x - a.x, pixels) : 0.0f;
        ImVec2 extent = font->CalcTextSizeA(pixels, FLT_MAX, wrap, begin, end);
        int column = item.alignment % 3, row = item.alignment / 3;
        ImVec2 at(a.x, a.y);
        if (column == 1) at.x = (a.x + b.x - extent.x) * 0.5f;
        if (column == 2) at.x = b.x - extent.x;
        if (row == 1) at.y = (a.y + b.y - extent.y) * 0.5f;
        if (row == 2) at.y = b.y - extent.y;
        list.AddText(font, pixels, at, color, begin, end, wrap);
        // Bold: the same glyphs again, a hair to the right.
        if (item.bold)
            list.AddText(font, pixels, ImVec2(at.x + std::max(1.0f, pixels / 24), at.y), color,
                         begin, end, wrap);
    }
    if (font) list.PopTextureID();
    list.PopClipRect();
}

}  // namespace sg::view

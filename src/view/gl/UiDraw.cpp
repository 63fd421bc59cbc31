#include "view/gl/UiDraw.h"

#include <algorithm>
#include <cfloat>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace sg::view {

namespace {

// The size the game face is rasterised at: large enough that a dialogue line scaled down to a
// window stays sharp.
constexpr float kGameFontPixels = 40;

struct Line {
    const char* begin;
    const char* end;
    float width;  // pixels, without the blanks at its end
};

bool Blank(char c) { return c == ' ' || c == '\t'; }

// The text's lines as Dear ImGui wraps them at `wrap` pixels (0: only at line breaks).
void BreakLines(const ImFont& font, float pixels, const std::string& text, float wrap,
                std::vector<Line>& lines) {
    lines.clear();
    const char* s = text.c_str();
    const char* end = s + text.size();
    float scale = pixels / font.FontSize;
    while (s < end) {
        const char* eol = wrap > 0 ? font.CalcWordWrapPositionA(scale, s, end, wrap) : end;
        // A glyph wider than the rectangle still takes a line (all of its UTF-8 bytes).
        if (eol == s) do
                ++eol;
            while (eol < end && (static_cast<unsigned char>(*eol) & 0xC0) == 0x80);
        const char* next = eol;
        if (const void* nl = std::memchr(s, '\n', static_cast<size_t>(eol - s))) {
            eol = static_cast<const char*>(nl);
            next = eol + 1;
        } else if (eol < end) {
            // Wrapped: the blanks at the break and one line break after them belong to no line.
            while (next < end && Blank(*next)) ++next;
            if (next < end && *next == '\n') ++next;
        }
        const char* shown = eol;
        while (shown > s && (Blank(shown[-1]) || shown[-1] == '\r')) --shown;
        float width = font.CalcTextSizeA(pixels, FLT_MAX, 0, s, shown).x;
        lines.push_back({s, shown, width});
        s = next;
    }
}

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
    std::vector<Line> lines;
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
        float wrap = item.wordWrap ? std::max(b.x - a.x, pixels) : 0.0f;
        BreakLines(*font, pixels, item.text, wrap, lines);
        // Each line sits on its own in its column (a centred paragraph centres every line); the
        // block of lines sits in its row.
        int column = item.alignment % 3, row = item.alignment / 3;
        float blockHeight = pixels * static_cast<float>(lines.size());
        float y = a.y;
        if (row == 1) y = (a.y + b.y - blockHeight) * 0.5f;
        if (row == 2) y = b.y - blockHeight;
        for (const Line& line : lines) {
            float x = a.x;
            if (column == 1) x = (a.x + b.x - line.width) * 0.5f;
            if (column == 2) x = b.x - line.width;
            list.AddText(font, pixels, ImVec2(x, y), color, line.begin, line.end);
            // Bold: the same glyphs again, a hair to the right.
            if (item.bold)
                list.AddText(font, pixels, ImVec2(x + std::max(1.0f, pixels / 24), y), color,
                             line.begin, line.end);
            y += pixels;
        }
    }
    if (font) list.PopTextureID();
    list.PopClipRect();
}

}  // namespace sg::view

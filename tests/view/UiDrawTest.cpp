// Texts drawn where their alignment puts them: the ink of a text sits at the left, the centre or
// the right of its rectangle, at its top, middle or bottom, and every line of a centred paragraph
// is centred on its own. Drawn offscreen, as `storygame shot` draws, and measured in the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/Registration.h"
#include "platform/ui/Text.h"
#include "support/WorldTest.h"
#include "view/OffscreenView.h"

namespace sg::view {
namespace {

void RegisterEverything(Registry&) { RegisterAllTypes(); }

constexpr int kW = 640, kH = 360;  // a third of the reference resolution

// White text on a black screen, in a 1200 × 600 rectangle at the centre: 400 × 200 pixels from
// (120, 80) in the picture.
constexpr const char* kScene = R"({
  "objects": [
    { "name": "Hud", "components": [ { "component": "Canvas" } ],
      "children": [
        { "name": "Back", "components": [
            { "component": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
            { "component": "Image", "color": [0, 0, 0, 1] } ] },
        { "name": "Words", "components": [
            { "component": "RectTransform", "sizeDelta": [1200, 600] },
            { "component": "Text", "text": "Hello", "fontSize": 90 } ] }
      ] }
  ]
})";
constexpr float kLeft = 120, kRight = 520, kTop = 80, kBottom = 280;

// The bounding box of the bright pixels in rows [y0, y1).
struct Ink {
    int x0 = kW, x1 = -1, y0 = kH, y1 = -1;
    bool empty() const { return x1 < x0; }
    float cx() const { return (x0 + x1 + 1) * 0.5f; }
    float cy() const { return (y0 + y1 + 1) * 0.5f; }
};

Ink InkOf(const Picture& p, int rowFrom = 0, int rowTo = kH) {
    Ink ink;
    for (int y = std::max(rowFrom, 0); y < std::min(rowTo, p.height); ++y)
        for (int x = 0; x < p.width; ++x) {
            Color c = p.At(x, y);
            if ((c.r + c.g + c.b) / 3 < 0.5f) continue;
            ink.x0 = std::min(ink.x0, x), ink.x1 = std::max(ink.x1, x);
            ink.y0 = std::min(ink.y0, y), ink.y1 = std::max(ink.y1, y);
        }
    return ink;
}

class UiDrawTest : public test::WorldTest {
protected:
    UiDrawTest() : WorldTest({RegisterEverything}) {}

    void SetUp() override {
#ifndef SG_VIEW_ENABLED
        GTEST_SKIP() << "the view was built without SDL2, OpenGL/EGL and Dear ImGui: "
                     << kViewInstallHint;
#endif
        std::string error;
        ASSERT_TRUE(view.Open(kW, kH, error)) << error;
        LoadScene(kScene);
        Frames(1);
    }

    Picture Take() {
        view.Draw(world);
        return view.Read();
    }

    OffscreenView view;
};

TEST_F(UiDrawTest, ATextsInkSitsWhereItsAlignmentPutsItInItsRectangle) {
    // A line of 90 units is 30 pixels high here; its glyphs start a little inside it.
    constexpr float kSide = 5, kLine = 30;
    struct Case {
        TextAnchor anchor;
        int column, row;  // 0 left / top, 1 centre / middle, 2 right / bottom
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0, 0},    {TextAnchor::UpperCenter, 1, 0},
        {TextAnchor::UpperRight, 2, 0},   {TextAnchor::MiddleLeft, 0, 1},
        {TextAnchor::MiddleCenter, 1, 1}, {TextAnchor::MiddleRight, 2, 1},
        {TextAnchor::LowerLeft, 0, 2},    {TextAnchor::LowerCenter, 1, 2},
        {TextAnchor::LowerRight, 2, 2},
    };
    for (const Case& c : cases) {
        Get<Text>("Hud/Words").alignment = c.anchor;
        Ink ink = InkOf(Take());
        const char* name = TextAnchorName(c.anchor);
        ASSERT_FALSE(ink.empty()) << name;
        ASSERT_GT(ink.x1 - ink.x0, 40) << name;  // a word, not a speck
        // The ink's left edge, its centre or its right edge, against the rectangle's.
        const float edges[3][2] = {{static_cast<float>(ink.x0), kLeft},
                                   {ink.cx(), (kLeft + kRight) / 2},
                                   {static_cast<float>(ink.x1 + 1), kRight}};
        EXPECT_NEAR(edges[c.column][0], edges[c.column][1], c.column == 1 ? 2 : kSide) << name;
        // The ink lies within its line: the line at the top, the middle or the bottom.
        float lineTop = c.row == 0   ? kTop
                        : c.row == 1 ? (kTop + kBottom - kLine) / 2
                                     : kBottom - kLine;
        EXPECT_GE(ink.y0, lineTop) << name;
        EXPECT_LE(ink.y1 + 1, lineTop + kLine) << name;
        EXPECT_GT(ink.y1 - ink.y0, kLine / 3) << name;
    }
}

TEST_F(UiDrawTest, EveryLineOfACentredParagraphIsCentredOnItsOwn) {
    Text& words = Get<Text>("Hud/Words");
    words.alignment = TextAnchor::UpperCenter;
    // A short line, a long one by a line break, and a long one wrapped at the rectangle's width.
    words.text = "Hi\nHello there\nit is a lovely day for a walk in the park";
    Picture p = Take();
    constexpr int kLine = 30;
    Ink first = InkOf(p, kTop, kTop + kLine), second = InkOf(p, kTop + kLine, kTop + 2 * kLine);
    Ink third = InkOf(p, kTop + 2 * kLine, kTop + 3 * kLine);
    Ink fourth = InkOf(p, kTop + 3 * kLine, kTop + 4 * kLine);
    for (const Ink* line : {&first, &second, &third, &fourth}) {
        ASSERT_FALSE(line->empty());
        EXPECT_NEAR(line->cx(), (kLeft + kRight) / 2, 2);
        EXPECT_GE(line->x0, kLeft);
        EXPECT_LE(line->x1 + 1, kRight);
    }
    EXPECT_LT(first.x1 - first.x0, (second.x1 - second.x0) / 2);
    EXPECT_TRUE(InkOf(p, kTop + 4 * kLine, kH).empty());
}

}  // namespace
}  // namespace sg::view

#pragma once
// The user interface as the game view draws it: every active screen-space canvas laid out at the
// reference resolution (the world's screen size, 1920×1080), its images, texts, sliders and
// transparency groups, the immediate-mode labels of the last GUI pass, and the buttons a click
// can press. No GL here: the drawing lives in gl/, the tests read this directly.
//
// Layout follows the rectangle layout of each object (anchors, pivot, anchored position, size);
// an object without a RectTransform lays out with the RectTransform defaults (100 × 100 at the
// centre of its parent), as a new UI object does. Canvas units have their origin at the bottom
// left; labels are converted from the GUI's top-left pixels.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"

namespace sg {

class World;
class GameObject;
class Button;
class Canvas;

namespace view {

struct UiItem {
    enum class Kind { Rect, Text };
    Kind kind = Kind::Rect;
    Rect rect;  // canvas units, origin bottom left
    Color color = Color::white;
    std::string text;                    // Text
    float fontSize = 14;                 // canvas units
    bool bold = false;                   //
    int alignment = 0;                   // 0..8: upper left, centre, right; middle ...; lower ...
                                         // (a Text's TextAnchor, a label's style)
    bool wordWrap = true;                // wrap at the rect's width
    const GameObject* object = nullptr;  // valid for this frame only
};

struct UiButton {
    Rect rect;
    Button* button = nullptr;  // valid for this frame only
};

struct UiFrame {
    Rect screen{0, 0, 1920, 1080};
    std::vector<UiItem> items;      // in drawing order
    std::vector<UiButton> buttons;  // in drawing order (the last one is on top)
};

// Keeps the list of canvases between frames and searches the world again only when a scene
// opened or objects or components were made or destroyed since the last search.
class UiCollector {
public:
    void Collect(World& world, UiFrame& out);
    void Reset();
    long long rescans() const { return rescans_; }

private:
    bool NeedsRescan(World& world) const;
    void Rescan(World& world);
    void Walk(const GameObject& object, const Rect& parent, float alpha, bool rootCanvas,
              UiFrame& out) const;

    // Every canvas, nested ones too, in creation order: which of them is a root is read each
    // frame, so a canvas moved in or out of another needs no search.
    std::vector<Ref<Canvas>> canvases_;
    const World* world_ = nullptr;
    int loadCount_ = -1;
    size_t liveObjects_ = 0;
    uint64_t objectsCreated_ = 0;
    uint64_t componentsAdded_ = 0;
    long long rescans_ = 0;
};

// The rectangle of a child laid out in `parent` by rectangle-layout values.
Rect LayoutRect(const Rect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                Vector2 anchoredPosition, Vector2 sizeDelta);

// The text as shown: markup tags ("<b>", "<color=#f00>") removed.
std::string StripMarkup(const std::string& text);

// The button on top at `point` (canvas units) that takes presses, or null.
Button* ButtonAt(const UiFrame& frame, Vector2 point);

}  // namespace view
}  // namespace sg

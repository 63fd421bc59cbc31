/*
 * Turns the canvases of a world into a flat list of rectangles and texts in drawing order, plus
 * the buttons that can be hit. Collect refreshes the cached canvas list when the world's counters
 * have moved, picks the root canvases, sorts them and walks each object tree, passing the
 * rectangle and the transparency down from parent to child. Labels of the immediate-mode GUI come
 * last and so lie on top. ButtonAt then searches the finished frame from its end, so hit testing
 * follows the same order as drawing. The frame holds plain pointers into the world and must be
 * collected again before use once objects may have gone.
 */
#include "view/UiLayout.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GUI.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"

namespace sg::view {

namespace {

bool Finite(float v) { return std::isfinite(v); }

// One non-finite channel turns the whole colour white, its alpha included. The colour's own alpha
// is clamped before the group alpha is applied, so 1.5 under a group of 0.5 gives 0.5 and not
// 0.75.
Color WithAlpha(Color c, float alpha) {
    if (!std::isfinite(c.r) || !std::isfinite(c.g) || !std::isfinite(c.b) || !std::isfinite(c.a))
        c = Color::white;
    c.a = std::clamp(c.a, 0.0f, 1.0f) * alpha;
    return c;
}

// Small caps are shown as full capitals, and upper case wins when both case bits are set. The cast
// to unsigned char is required because toupper and tolower are undefined for negative char values.
std::string ApplyCase(std::string text, int style) {
    if (style & (FontStyles::UpperCase | FontStyles::SmallCaps))
        for (char& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    else if (style & FontStyles::LowerCase)
        for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return text;
}

}  // namespace

// The anchors span a box in the parent, sizeDelta is added to that box's size, and the pivot fixes
// which point of the result sits at the anchored position. In a 1920 × 1080 parent at the origin,
// anchors and pivot at 0.5 with size 100 × 100 give x = 960 - 50 = 910 and y = 490. Anchors from 0
// to 1 with a sizeDelta of -20 give a width of 1900 starting at x = 10.
Rect LayoutRect(const Rect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                Vector2 anchoredPosition, Vector2 sizeDelta) {
    float ax0 = parent.x + anchorMin.x * parent.width, ay0 = parent.y + anchorMin.y * parent.height;
    float ax1 = parent.x + anchorMax.x * parent.width, ay1 = parent.y + anchorMax.y * parent.height;
    float w = (ax1 - ax0) + sizeDelta.x, h = (ay1 - ay0) + sizeDelta.y;
    float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x;
    float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y;
    Rect r{px - w * pivot.x, py - h * pivot.y, w, h};
    // One bad number collapses the rectangle to nothing, so NaN or infinity does not spread to the
    // children laid out in it.
    if (!Finite(r.x) || !Finite(r.y) || !Finite(r.width) || !Finite(r.height)) return {0, 0, 0, 0};
    return r;
}

std::string StripMarkup(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            size_t close = text.find('>', i);
            // Only a tag-like run ("<b>", "</color>", "<size=40>") is markup; a lone '<' stays.
            if (close != std::string::npos && close > i + 1 &&
                (std::isalpha(static_cast<unsigned char>(text[i + 1])) || text[i + 1] == '/')) {
                // The loop's own increment then steps past the '>'. In "1 < 2" a space follows the
                // '<', so the text stays whole.
                i = close;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// The search runs from the last drawn button to the first. A button that is not interactable does
// not block the point; the one beneath it can still be found.
Button* ButtonAt(const UiFrame& frame, Vector2 point) {
    for (auto it = frame.buttons.rbegin(); it != frame.buttons.rend(); ++it)
        if (it->rect.Contains(point) && it->button->isInteractable()) return it->button;
    return nullptr;
}

// Clearing the world pointer forces a search on the next Collect. The rescan counter keeps
// running.
void UiCollector::Reset() {
    canvases_.clear();
    world_ = nullptr;
    loadCount_ = -1;
}

// The live count alone would miss one object destroyed and another made between two frames; the
// count of created objects still moves then.
bool UiCollector::NeedsRescan(World& world) const {
    // Without new objects the live count only falls, so an unchanged one means none destroyed.
    return world_ != &world || loadCount_ != world.scenes().loadCount() ||
           liveObjects_ != world.liveObjectCount() || objectsCreated_ != world.objectsCreated() ||
           componentsAdded_ != world.componentsAdded();
}

void UiCollector::Rescan(World& world) {
    ++rescans_;
    world_ = &world;
    loadCount_ = world.scenes().loadCount();
    liveObjects_ = world.liveObjectCount();
    objectsCreated_ = world.objectsCreated();
    componentsAdded_ = world.componentsAdded();
    canvases_.clear();
    for (Canvas* c : world.FindObjectsOfType<Canvas>(true)) canvases_.emplace_back(c);
}

// Works depth first, an object's own components before its children, so children are drawn over
// their parent. Alpha is passed by value, which limits a group's effect to its own subtree. An
// inactive object drops everything below it.
void UiCollector::Walk(const GameObject& go, const Rect& parent, float alpha, bool rootCanvas,
                       UiFrame& out) const {
    if (!go.activeInHierarchy()) return;
    // A canvas of the list fills the screen; everything below it lays out in its parent.
    Rect rect = parent;
    if (!rootCanvas) {
        // A UI object without its own rectangle lays out as a new RectTransform would.
        static const RectTransform defaults;
        const RectTransform* rt = go.GetComponent<RectTransform>();
        if (!rt) rt = &defaults;
        rect = LayoutRect(parent, rt->anchorMin, rt->anchorMax, rt->pivot, rt->anchoredPosition,
                          rt->sizeDelta);
    }
    // Nested groups multiply: 0.5 inside 0.5 leaves 0.25. A disabled group or one with a
    // non-finite alpha changes nothing.
    for (CanvasGroup* group : go.GetComponents<CanvasGroup>())
        if (group->enabled() && Finite(group->alpha)) alpha *= std::clamp(group->alpha, 0.0f, 1.0f);

    for (const auto& c : go.components()) {
        auto* behaviour = dynamic_cast<const Behaviour*>(c.get());
        if (!behaviour || !behaviour->enabled()) continue;
        if (auto* image = dynamic_cast<const Image*>(behaviour)) {
            UiItem item;
            item.kind = UiItem::Kind::Rect;
            item.rect = rect;
            if (image->type == ImageType::Filled) {
                float fill = image->fillAmount;
                // A filled image shrinks from the right while its left edge stays: a fill of 0.25
                // on a width of 200 draws 50.
                fill = Finite(fill) ? std::clamp(fill, 0.0f, 1.0f) : 0.0f;
                item.rect.width *= fill;
            }
            item.color = WithAlpha(image->color, alpha);
            item.object = &go;
            if (item.color.a > 0 && item.rect.width > 0 && item.rect.height > 0)
                out.items.push_back(std::move(item));
        } else if (auto* text = dynamic_cast<const Text*>(behaviour)) {
            UiItem item;
            item.kind = UiItem::Kind::Text;
            item.rect = rect;
            item.text = StripMarkup(text->text);
            item.fontSize = text->fontSize > 0 ? static_cast<float>(text->fontSize) : 14;
            item.alignment = std::clamp(static_cast<int>(text->alignment), 0, 8);
            item.color = WithAlpha(text->color, alpha);
            item.object = &go;
            // Only empty text or zero alpha drops the item; unlike an image, a text in an empty
            // rectangle is kept.
            if (!item.text.empty() && item.color.a > 0) out.items.push_back(std::move(item));
        } else if (auto* rich = dynamic_cast<const RichText*>(behaviour)) {
            UiItem item;
            item.kind = UiItem::Kind::Text;
            item.rect = rect;
            item.text = ApplyCase(StripMarkup(rich->text), rich->fontStyle);
            item.fontSize = Finite(rich->fontSize) && rich->fontSize > 0 ? rich->fontSize : 36;
            item.bold = (rich->fontStyle & FontStyles::Bold) != 0;
            item.alignment = std::clamp(static_cast<int>(rich->alignment), 0, 8);
            item.color = WithAlpha(rich->color, alpha);
            item.object = &go;
            if (!item.text.empty() && item.color.a > 0) out.items.push_back(std::move(item));
        } else if (auto* slider = dynamic_cast<const Slider*>(behaviour)) {
            UiItem track;
            track.rect = rect;
            track.color = WithAlpha(Color(0.15f, 0.15f, 0.15f, 0.8f), alpha);
            track.object = &go;
            out.items.push_back(track);
            float span = slider->maxValue - slider->minValue;
            // With a range of 0 to 10, a value of 2.5 fills a quarter of the track. An empty,
            // reversed or non-finite range shows no fill.
            float t = span > 0 && Finite(span) ? (slider->value() - slider->minValue) / span : 0;
            UiItem fill = track;
            // The finite test comes before the clamp because clamp does not turn NaN into a
            // number.
            fill.rect.width = rect.width * std::clamp(Finite(t) ? t : 0.0f, 0.0f, 1.0f);
            fill.color = WithAlpha(Color(0.85f, 0.85f, 0.85f, 1), alpha);
            if (fill.rect.width > 0) out.items.push_back(fill);
        } else if (auto* button = dynamic_cast<const Button*>(behaviour)) {
            // Buttons are listed even when they take no presses, as ButtonAt asks that at the time
            // of the click. The cast is needed because the walk sees the tree as const while a
            // press needs a mutable button.
            out.buttons.push_back({rect, const_cast<Button*>(button)});
        }
    }
    for (Transform* child : go.transform().children())
        Walk(child->gameObject(), rect, alpha, false, out);
}

void UiCollector::Collect(World& world, UiFrame& out) {
    if (NeedsRescan(world)) Rescan(world);
    out.items.clear();
    out.buttons.clear();
    Vector2 screen = world.screenSize;
    // Each axis falls back by itself when the world reports no positive size.
    out.screen = Rect{0, 0, screen.x > 0 ? screen.x : 1920, screen.y > 0 ? screen.y : 1080};

    std::vector<Canvas*> canvases;
    for (const Ref<Canvas>& ref : canvases_)
        if (Canvas* c = ref.Get();
            c && c->isActiveAndEnabled() && c->renderMode != RenderMode::WorldSpace) {
            // A canvas below another one is laid out as part of it.
            bool nested = false;
            // A Canvas on an ancestor at any depth makes this one nested, and its parent's walk
            // then reaches it. Listing it as a root too would draw it twice.
            for (const Transform* t = c->transform().parent(); t && !nested; t = t->parent())
                nested = t->gameObject().GetComponent<Canvas>() != nullptr;
            if (!nested) canvases.push_back(c);
        }
    // Stability matters: canvases with equal sortingOrder keep the order of the cached list, so
    // overlaps do not flicker between frames.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* c : canvases) Walk(c->gameObject(), out.screen, 1, true, out);

    // The immediate-mode labels of the last GUI pass, over every canvas.
    if (const UISystem* ui = world.FindService<UISystem>())
        for (const GUILabel& label : ui->labels()) {
            UiItem item;
            item.kind = UiItem::Kind::Text;
            // Flips the vertical axis: on a screen 1080 high, a label 10 from the top and 20 high
            // gets its bottom edge at 1080 - 10 - 20 = 1050.
            item.rect = Rect{label.rect.x, out.screen.height - label.rect.y - label.rect.height,
                             label.rect.width, label.rect.height};
            item.text = StripMarkup(label.text);
            item.fontSize =
                label.style.fontSize > 0 ? static_cast<float>(label.style.fontSize) : 14;
            item.bold = (label.style.fontStyle & FontStyles::Bold) != 0;
            Color c = label.style.textColor;
            Color tint = label.color;
            item.color =
                WithAlpha(Color(c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a), 1);
            item.alignment = std::clamp(label.style.alignment, 0, 8);
            item.wordWrap = label.style.wordWrap;
            if (!item.text.empty() && item.color.a > 0) out.items.push_back(std::move(item));
        }
}

}  // namespace sg::view

#include "platform/ui/UISystem.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <unordered_set>

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace sg {

namespace {

nlohmann::json ToJson(const Vector2& v) { return nlohmann::json::array({v.x, v.y}); }
nlohmann::json ToJson(const Color& c) { return nlohmann::json::array({c.r, c.g, c.b, c.a}); }
nlohmann::json ToJson(const Rect& r) {
    return nlohmann::json::array({r.x, r.y, r.width, r.height});
}

// What a UI component shows; false for components that are not part of the UI.
bool DescribeShown(const Component& c, nlohmann::json& o) {
    if (auto* t = dynamic_cast<const Text*>(&c)) {
        o["text"] = t->text;
        o["color"] = ToJson(t->color);
        o["fontSize"] = t->fontSize;
        if (t->alignment != TextAnchor::UpperLeft) o["alignment"] = TextAnchorName(t->alignment);
    } else if (auto* rt = dynamic_cast<const RichText*>(&c)) {
        o["text"] = rt->text;
        o["color"] = ToJson(rt->color);
        o["fontSize"] = rt->fontSize;
        o["fontStyle"] = rt->fontStyle;
        if (rt->alignment != TextAnchor::UpperLeft) o["alignment"] = TextAnchorName(rt->alignment);
    } else if (auto* img = dynamic_cast<const Image*>(&c)) {
        o["color"] = ToJson(img->color);
        o["fillAmount"] = img->shownFill();
        o["sprite"] = img->sprite ? nlohmann::json(img->sprite->id) : nlohmann::json(nullptr);
    } else if (auto* s = dynamic_cast<const Slider*>(&c)) {
        o["value"] = s->value();
        o["minValue"] = s->minValue;
        o["maxValue"] = s->maxValue;
        o["wholeNumbers"] = s->wholeNumbers;
    } else if (auto* g = dynamic_cast<const CanvasGroup*>(&c)) {
        o["alpha"] = g->alpha;
        o["interactable"] = g->interactable;
    } else if (auto* r = dynamic_cast<const RectTransform*>(&c)) {
        o["anchoredPosition"] = ToJson(r->anchoredPosition);
        o["sizeDelta"] = ToJson(r->sizeDelta);
    } else if (auto* cv = dynamic_cast<const Canvas*>(&c)) {
        o["renderMode"] = RenderModeName(cv->renderMode);
        o["sortingOrder"] = cv->sortingOrder;
    } else if (auto* b = dynamic_cast<const Button*>(&c)) {
        o["interactable"] = b->interactable;
    } else {
        return false;
    }
    return true;
}

}  // namespace

void UISystem::Watch(Graphic& graphic) {
    if (graphic.watchSlot_ >= 0) return;
    graphic.watchSlot_ = static_cast<int>(watched_.size());
    graphic.ui_ = this;
    watched_.push_back(&graphic);
    MarkChanged(graphic);  // what it shows now may differ from what it last showed
}

void UISystem::Unwatch(Graphic& graphic) {
    if (graphic.watchSlot_ < 0) return;
    // A pending entry in changed_ now names a null slot and is skipped.
    watched_[static_cast<size_t>(graphic.watchSlot_)] = nullptr;
    graphic.watchSlot_ = -1;
    graphic.changed_ = false;
    ++watchedHoles_;
}

void UISystem::MarkChanged(Graphic& graphic) {
    if (graphic.watchSlot_ < 0 || graphic.changed_) return;  // not watched, or listed already
    graphic.changed_ = true;
    changed_.push_back(graphic.watchSlot_);
}

void UISystem::CompactWatched() {
    watchedHoles_ = 0;
    size_t out = 0;
    for (size_t i = 0; i < watched_.size(); ++i) {
        Graphic* g = watched_[i];
        if (!g) continue;
        g->watchSlot_ = static_cast<int>(out);
        watched_[out++] = g;
    }
    watched_.resize(out);
}

void UISystem::CheckGraphics() {
    if (!changed_.empty()) {
        checking_.swap(changed_);
        // Usually in order already (graphics enabled in turn, a text or two written).
        if (!std::is_sorted(checking_.begin(), checking_.end()))
            std::sort(checking_.begin(), checking_.end());
        for (int slot : checking_) {
            // Watched means active and enabled (see watched_): no look-up of the object.
            Graphic* g = watched_[static_cast<size_t>(slot)];
            if (!g) continue;  // unwatched since it was written
            ++checked_;
            // Still marked while checked, so clamping its own values does not list it again.
            g->ClampValues();
            g->changed_ = false;
            const std::string* text = g->shownText();
            if (!text || *text == g->reported_) continue;
            g->reported_ = *text;
            if (!text->empty() && g->reportChanges)
                world().transcript().Add("text", g->gameObject().Path() + ": " + *text);
        }
        checking_.clear();
    }
    // Renumbering moves slots, so only with no slot pending; amortised O(1) per unwatch.
    if (watchedHoles_ > 0 && watchedHoles_ * 2 >= watched_.size() && changed_.empty())
        CompactWatched();
}

void UISystem::OnGUIBegin() {
    pass_.clear();
    inPass_ = true;
    sawPass_ = true;
}

void UISystem::AddLabel(GUILabel label) {
    if (!inPass_ && sawPass_) {
        // Outside OnGUI the label would be wiped when the next pass begins.
        if (!warnedOutsidePass_)
            Debug::LogWarning("GUI label '" + label.text + "' drawn outside OnGUI is ignored");
        warnedOutsidePass_ = true;
        return;
    }
    pass_.push_back(std::move(label));
}

namespace {
// Whether `text` is among the labels' texts.
bool HasText(const std::vector<GUILabel>& labels, size_t count, const std::string& text) {
    for (size_t i = 0; i < count; ++i)
        if (labels[i].text == text) return true;
    return false;
}
}  // namespace

void UISystem::OnGUIEnd() {
    inPass_ = false;
    // A label is new when neither the previous pass nor an earlier label of this pass had its
    // text (so one drawn twice is written once). Passes hold a few labels: compared in place,
    // with no set built per frame.
    if (labels_.size() + pass_.size() <= 64) {
        for (size_t i = 0; i < pass_.size(); ++i) {
            const std::string& text = pass_[i].text;
            if (!text.empty() && !HasText(labels_, labels_.size(), text) &&
                !HasText(pass_, i, text))
                world().transcript().Add("label", text);
        }
    } else {
        std::unordered_set<std::string> before;
        for (const GUILabel& l : labels_) before.insert(l.text);
        for (const GUILabel& l : pass_)
            if (!l.text.empty() && before.insert(l.text).second)
                world().transcript().Add("label", l.text);
    }
    // Swapped, not moved: both lists keep their room for the next passes.
    labels_.swap(pass_);
    pass_.clear();
}

void UISystem::DumpComponents(const World& world, nlohmann::json& out) {
    nlohmann::json ui = nlohmann::json::array();
    for (GameObject* go : world.AllObjects()) {
        for (const auto& c : go->components()) {
            nlohmann::json o;
            o["path"] = go->Path();
            o["type"] = c->TypeName();
            auto* b = dynamic_cast<const Behaviour*>(c.get());
            o["enabled"] = b ? b->enabled() : true;
            o["active"] = go->activeInHierarchy();
            if (DescribeShown(*c, o)) ui.push_back(std::move(o));
        }
    }
    out["ui"] = std::move(ui);
}

void UISystem::Dump(nlohmann::json& out) const {
    DumpComponents(world(), out);
    nlohmann::json labels = nlohmann::json::array();
    for (const GUILabel& l : labels_)
        labels.push_back({{"text", l.text}, {"rect", ToJson(l.rect)}});
    out["labels"] = std::move(labels);
}

}  // namespace sg

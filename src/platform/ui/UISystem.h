#pragma once
// The user-interface service of a world: watches texts and images, collects the immediate-mode
// labels of each GUI pass, and writes the `ui` and `labels` sections of the state dump.
//
// Transcript lines:
//   "text"  — "<object path>: <text>" when an active, enabled Text or RichText shows a text that
//             differs from what it last showed on screen (also when it first appears); changes
//             to an empty text are not written, and changes made while hidden show on return.
//   "label" — the text of a label drawn in a GUI pass whose previous pass had no label with it.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/WorldSystem.h"
#include "platform/ui/GUI.h"

namespace sg {

class Graphic;

class UISystem : public WorldSystem {
public:
    using WorldSystem::WorldSystem;

    // Texts are checked after LateUpdate and again after a scene change at the frame's end, so
    // a text set just before its object goes away and one woken by a new scene both show. Only
    // graphics written (or watched) since the last check are looked at.
    void OnLateFrame() override { CheckGraphics(); }
    void OnFrameEnd() override { CheckGraphics(); }
    void OnGUIBegin() override;
    void OnGUIEnd() override;
    void Dump(nlohmann::json& out) const;  // the ui and labels sections

    // The labels of the last complete GUI pass, in drawing order.
    const std::vector<GUILabel>& labels() const { return labels_; }
    void AddLabel(GUILabel label);

    // Graphics register while active and enabled; a graphic just watched is checked once.
    void Watch(Graphic& graphic);
    void Unwatch(Graphic& graphic);
    // Puts a watched graphic on the list of graphics to check (its text or fill was written);
    // nothing for one that is not watched or is listed already.
    void MarkChanged(Graphic& graphic);
    // Graphics looked at by the checks so far: a frame where nothing was written adds none.
    long long graphicsChecked() const { return checked_; }

    // The `ui` section: every UI component of the world, inactive ones included.
    static void DumpComponents(const World& world, nlohmann::json& out);

private:
    void CheckGraphics();

    void CompactWatched();
    // In the order they were first watched (the order of their transcript lines); an unwatched
    // graphic leaves a null slot until the holes are half the list, so watching and unwatching
    // cost O(1). Plain pointers: a graphic is watched only between its OnEnable and OnDisable,
    // and every way out of the world (deactivation, destruction, teardown) passes OnDisable
    // first, so a check reads only the graphics themselves, in the order they were made.
    std::vector<Graphic*> watched_;
    size_t watchedHoles_ = 0;
    // Watch slots of the graphics written since the last check (each once: Graphic::changed_);
    // a check sorts them, so its transcript lines keep the order of the watched list.
    std::vector<int> changed_;
    std::vector<int> checking_;  // the list being checked; writes meanwhile go to changed_
    long long checked_ = 0;
    std::vector<GUILabel> pass_;    // the pass being drawn
    std::vector<GUILabel> labels_;  // the last complete pass
    bool inPass_ = false;
    bool sawPass_ = false;  // false while created inside the first pass it serves
    bool warnedOutsidePass_ = false;
};

}  // namespace sg

/*
 * Draws the developer panels around the game view with ImGui: time controls and object tree, an
 * inspector for the selected object, and a strip with console, event variables and preferences.
 * Draw rebuilds the widgets from live state each frame, and edits go straight back to the world,
 * the event variables, the preferences store or the caller's TimeControls. The selection links the
 * tree to the inspector and is held as a Ref, so it is looked up again before use. Component
 * fields travel as JSON text both ways, which lets one function serve different field types.
 */
#include "view/gl/Panels.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "app/PlayCommand.h"
#include "app/Session.h"
#include "events/EventActivator.h"
#include "events/EventSetting.h"
#include "platform/core/Reflection.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/prefs/PrefsStore.h"
#include "view/FieldEdit.h"

namespace sg::view {

namespace {

// Upper bound on kept console lines; AddLine drops the oldest beyond it.
constexpr size_t kConsoleLines = 20000;
const ImVec4 kInactive(0.55f, 0.55f, 0.55f, 1);
const ImVec4 kWarning(1, 0.8f, 0.3f, 1);
const ImVec4 kError(1, 0.4f, 0.4f, 1);

// Linear search by exact name. The result still belongs to the registry; null means no such enum
// is registered.
const EnumInfo* FindEnumNamed(const std::string& name) {
    for (const auto& e : Registry::Instance().enums())
        if (e->name == name) return e.get();
    return nullptr;
}

// One field: a widget for a plain value, its JSON text for anything else.
void DrawField(const TypeInfo& type, const FieldInfo& f, Component& comp, std::string& status,
               const std::string& owner) {
    // The value is read as JSON, edited in a local copy and written back as JSON. The last parse
    // argument turns exceptions off, so unreadable text gives a discarded value and the field
    // falls through to the read-only display.
    std::string text = FieldJson(type, f, comp);
    nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    // ImGui shows the part before "##" but hashes the whole label into the widget's identity, so
    // fields of the same name under different owners do not share state.
    std::string label = f.name + "##" + owner;
    // Empty means no edit this frame. Clearing a string field still counts as one, because its
    // JSON is the two quote characters.
    std::string edited;
    bool editable = IsPlainField(f) && !value.is_discarded();
    if (editable) {
        switch (f.kind) {
            case FieldKind::Bool: {
                bool b = value.is_boolean() && value.get<bool>();
                if (ImGui::Checkbox(label.c_str(), &b)) edited = b ? "true" : "false";
                break;
            }
            case FieldKind::Int: {
                int i = value.is_number() ? value.get<int>() : 0;
                // With this flag typing is committed on Enter, so half-typed numbers do not reach
                // the component.
                if (ImGui::InputInt(label.c_str(), &i, 1, 10, ImGuiInputTextFlags_EnterReturnsTrue))
                    edited = std::to_string(i);
                break;
            }
            case FieldKind::Float: {
                float v = value.is_number() ? value.get<float>() : 0;
                // The JSON writer keeps enough digits to read the same float back and uses a point
                // in any locale; std::to_string would stop at six decimals.
                if (ImGui::DragFloat(label.c_str(), &v, 0.01f)) edited = nlohmann::json(v).dump();
                break;
            }
            case FieldKind::String: {
                std::string s = value.is_string() ? value.get<std::string>() : "";
                if (ImGui::InputText(label.c_str(), &s, ImGuiInputTextFlags_EnterReturnsTrue))
                    edited = nlohmann::json(s).dump();
                break;
            }
            case FieldKind::Enum: {
                // For enum fields `detail` holds the name of the enum type. Values arrive as a
                // name; anything else is shown as its raw JSON.
                const EnumInfo* info = FindEnumNamed(f.detail);
                std::string current = value.is_string() ? value.get<std::string>() : value.dump();
                if (info && ImGui::BeginCombo(label.c_str(), current.c_str())) {
                    for (const auto& [name, number] : info->values)
                        if (ImGui::Selectable(name.c_str(), name == current))
                            edited = nlohmann::json(name).dump();
                    // Needed only after BeginCombo returned true, that is, while the list is open.
                    ImGui::EndCombo();
                } else if (!info) {
                    // Without the enum's names there is nothing to choose from, so the value is
                    // shown read-only.
                    ImGui::LabelText(label.c_str(), "%s", current.c_str());
                }
                break;
            }
            default: {
                // Vectors, quaternions (as Euler angles) and colours are arrays of numbers.
                float v[4] = {0, 0, 0, 0};
                // The array's length picks the widget: [1, 2, 3] gives n = 3 and three drag boxes.
                // Extra elements beyond four are ignored, which keeps the writes inside v.
                int n = value.is_array() ? static_cast<int>(std::min<size_t>(value.size(), 4)) : 0;
                for (int i = 0; i < n; ++i)
                    v[i] = value[static_cast<size_t>(i)].is_number()
                               ? value[static_cast<size_t>(i)].get<float>()
                               : 0;
                bool changed = false;
                if (f.kind == FieldKind::Color)
                    changed = ImGui::ColorEdit4(label.c_str(), v, ImGuiColorEditFlags_Float);
                else if (n == 2)
                    changed = ImGui::DragFloat2(label.c_str(), v, 0.01f);
                else if (n == 3)
                    changed = ImGui::DragFloat3(label.c_str(), v, 0.01f);
                else if (n == 4)
                    changed = ImGui::DragFloat4(label.c_str(), v, 0.01f);
                if (changed) {
                    nlohmann::json a = nlohmann::json::array();
                    // A colour goes back as four numbers, matching the four that ColorEdit4 edits;
                    // other arrays keep the length they were read with.
                    for (int i = 0; i < std::max(n, f.kind == FieldKind::Color ? 4 : 0); ++i)
                        a.push_back(v[i]);
                    edited = a.dump();
                }
                break;
            }
        }
    } else {
        std::string shown =
            text.empty() || text == "null" ? "(" + std::string(FieldKindName(f.kind)) + ")" : text;
        // 117 characters plus the three dots make exactly 120.
        if (shown.size() > 120) shown = shown.substr(0, 117) + "...";
        ImGui::TextDisabled("%s", f.name.c_str());
        ImGui::SameLine();
        ImGui::TextWrapped("%s", shown.c_str());
    }
    // IsItemHovered refers to the item submitted last, so this must stay right behind the widgets.
    if (!f.doc.empty() && ImGui::IsItemHovered()) ImGui::SetTooltip("%s", f.doc.c_str());
    if (!edited.empty()) {
        // An empty result means the value was accepted; otherwise it is the reason for refusal.
        // The status line sits above the fields in the inspector, so it appears on the next frame.
        std::string problem = SetFieldJson(type, f, comp, edited);
        status = problem.empty() ? "set " + f.name + " = " + edited : f.name + ": " + problem;
    }
}

}  // namespace

// One line comes in and at most one leaves, so the buffer cannot exceed the limit.
void Panels::AddLine(const TranscriptLine& line) {
    lines_.push_back(line);
    if (lines_.size() > kConsoleLines) lines_.pop_front();
}

// Rebuilds the list of parentless objects only when something suggests it changed, which spares a
// walk over the world's objects on frames without changes. DrawHierarchy sets rootsStale_ when a
// listed root has gained a parent, since that moves none of the counters.
void Panels::RefreshRoots(World& world) {
    // Without new objects the live count only falls, so an unchanged one means none destroyed.
    if (rootsWorld_ == &world && rootsLoads_ == world.scenes().loadCount() &&
        rootsObjects_ == world.liveObjectCount() && rootsCreated_ == world.objectsCreated() &&
        !rootsStale_)
        return;
    rootsWorld_ = &world;
    rootsLoads_ = world.scenes().loadCount();
    rootsObjects_ = world.liveObjectCount();
    rootsCreated_ = world.objectsCreated();
    rootsStale_ = false;
    roots_.clear();
    // Kept as Refs because the list outlives this frame and objects may be destroyed in between.
    for (GameObject* go : world.AllObjects())
        if (!go->transform().parent()) roots_.emplace_back(go);
}

// The pointer leads into items_, which Draw clears at its start, so it must not be kept across
// frames. Null means the item was not recorded or not visible in the latest one.
const ItemRect* Panels::FindItem(const std::string& key) const {
    auto it = items_.find(key);
    return it == items_.end() ? nullptr : &it->second;
}

// Must be called right after the item, before another is submitted. Items scrolled out of view are
// skipped, and emplace keeps the first rectangle when a key repeats, as with siblings of the same
// name.
void Panels::RecordLastItem(std::string key) {
    if (!ImGui::IsItemVisible()) return;
    ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    items_.emplace(std::move(key), ItemRect{min.x, min.y, max.x, max.y});
}

void Panels::Draw(GameSession& session, TimeControls& time, ImVec2 window, float column,
                  float strip) {
    World& world = session.world();
    items_.clear();
    const ImGuiWindowFlags fixed =
        ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse;
    // The side column sits at the right edge and the strip fills the bottom left. For a 1600 x 900
    // window with column 400 and strip 200: x = 1200, the hierarchy is 405 high, the inspector
    // 495, and the strip starts at y = 700.
    float x = window.x - column;
    float half = window.y * 0.45f;

    ImGui::SetNextWindowPos(ImVec2(x, 0), ImGuiCond_Always);
    ImGui::SetNextWindowSize(ImVec2(column, half), ImGuiCond_Always);
    if (ImGui::Begin("Hierarchy", nullptr, fixed)) {
        DrawTime(world, time);
        ImGui::Separator();
        DrawHierarchy(world);
    }
    // End belongs to Begin whatever Begin returned, unlike EndTabBar and EndTabItem below, which
    // are called only after their Begin returned true.
    ImGui::End();

    ImGui::SetNextWindowPos(ImVec2(x, half), ImGuiCond_Always);
    ImGui::SetNextWindowSize(ImVec2(column, window.y - half), ImGuiCond_Always);
    if (ImGui::Begin("Inspector", nullptr, fixed)) DrawInspector(world);
    ImGui::End();

    ImGui::SetNextWindowPos(ImVec2(0, window.y - strip), ImGuiCond_Always);
    ImGui::SetNextWindowSize(ImVec2(x, strip), ImGuiCond_Always);
    if (ImGui::Begin("Game", nullptr, fixed | ImGuiWindowFlags_NoTitleBar)) {
        if (ImGui::BeginTabBar("tabs")) {
            if (ImGui::BeginTabItem("Console")) {
                DrawConsole();
                ImGui::EndTabItem();
            }
            if (ImGui::BeginTabItem("Events")) {
                DrawEvents();
                ImGui::EndTabItem();
            }
            if (ImGui::BeginTabItem("Preferences")) {
                DrawPrefs(session);
                ImGui::EndTabItem();
            }
            ImGui::EndTabBar();
        }
    }
    ImGui::End();
}

// Buttons and the speed slider only change fields of `time` for the caller to act on;
// Time.timeScale is written directly into the world.
void Panels::DrawTime(World& world, TimeControls& time) {
    if (ImGui::Button(time.paused ? "Resume" : "Pause")) time.paused = !time.paused;
    ImGui::SameLine();
    if (ImGui::Button("Step")) {
        // Step also sets the pause, so pressing it while running turns the first button into
        // Resume.
        time.paused = true;
        time.stepOnce = true;
    }
    ImGui::SameLine();
    if (ImGui::Button("Restart scene")) time.restart = true;
    ImGui::SameLine();
    ImGui::SetNextItemWidth(90);
    ImGui::SliderFloat("speed", &time.speed, 0.1f, 4.0f, "%.2fx");
    float scale = world.time().timeScale;
    ImGui::SetNextItemWidth(90);
    // A value typed into a drag box can pass the limits given here, so the lower one is enforced
    // again before it reaches the world.
    if (ImGui::DragFloat("Time.timeScale", &scale, 0.01f, 0.0f, 100.0f))
        world.time().timeScale = std::max(0.0f, scale);
    ImGui::Text("%s  frame %lld  %.3f s  (unscaled %.3f s)",
                world.scenes().GetActiveScene().name.c_str(), world.time().frameCount,
                world.time().time, world.time().unscaledTime);
    ImGui::Text("draw %.2f ms  step %.2f ms x%d%s", time.drawMilliseconds, time.stepMilliseconds,
                time.stepsLastFrame, time.behind ? "  (behind real time)" : "");
}

void Panels::DrawHierarchy(World& world) {
    RefreshRoots(world);
    ImGui::BeginChild("tree");
    for (const Ref<GameObject>& ref : roots_) {
        GameObject* go = ref.Get();
        // The object was destroyed after the list was made.
        if (!go) continue;
        // Put under another object since the list was made: it shows under its parent.
        if (go->transform().parent()) {
            rootsStale_ = true;
            continue;
        }
        DrawNode(*go);
    }
    ImGui::EndChild();
    // The request lasts for one pass over the tree. Clearing it any earlier would keep later nodes
    // from opening or scrolling.
    scrollToSelected_ = false;
}

// Draws one row and, if it is open, recurses into the children.
void Panels::DrawNode(GameObject& go) {
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (go.transform().children().empty()) flags |= ImGuiTreeNodeFlags_Leaf;
    GameObject* selected = selected_.Get();
    if (selected == &go) flags |= ImGuiTreeNodeFlags_Selected;
    // The selection's ancestors open, so picking in the view shows it here.
    if (scrollToSelected_ && selected && selected != &go &&
        selected->transform().IsChildOf(go.transform()))
        ImGui::SetNextItemOpen(true);
    bool inactive = !go.activeInHierarchy();
    if (inactive) ImGui::PushStyleColor(ImGuiCol_Text, kInactive);
    // The handle slot serves as the identity, so siblings with equal names stay apart and a
    // renamed object keeps its open state. The name goes through "%s" because it may contain
    // percent signs.
    bool open = ImGui::TreeNodeEx(reinterpret_cast<void*>(static_cast<uintptr_t>(go.handleSlot())),
                                  flags, "%s", go.name.c_str());
    if (inactive) ImGui::PopStyleColor();
    // Comes before the children are drawn, while this row is still ImGui's last item.
    if (recordItems_) RecordLastItem("hierarchy:" + go.Path());
    // A click on the arrow opens or closes the node without changing the selection.
    if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) selected_ = &go;
    if (scrollToSelected_ && selected == &go) ImGui::SetScrollHereY();
    // A closed node pushed nothing, so it must return without TreePop. Leaves count as open and do
    // reach it.
    if (!open) return;
    for (Transform* child : go.transform().children()) DrawNode(child->gameObject());
    ImGui::TreePop();
}

void Panels::DrawInspector(World&) {
    GameObject* go = selected_.Get();
    if (!go) {
        ImGui::TextDisabled("Select an object in the hierarchy, or Ctrl+click it in the view.");
        return;
    }
    ImGui::TextWrapped("%s", go->Path().c_str());
    bool active = go->activeSelf();
    if (ImGui::Checkbox("active", &active)) go->SetActive(active);
    ImGui::SameLine();
    ImGui::Text("tag %s  layer %d%s", std::string(go->tag).c_str(), go->layer,
                go->activeInHierarchy() ? "" : "  (inactive in hierarchy)");
    if (!editStatus_.empty()) ImGui::TextColored(kWarning, "%s", editStatus_.c_str());

    Transform& t = go->transform();
    if (ImGui::CollapsingHeader("Transform", ImGuiTreeNodeFlags_DefaultOpen)) {
        // The widgets edit three floats starting at x, which relies on x, y and z lying next to
        // each other. The setters run only on an edit, so merely showing an object does not write
        // to its transform.
        Vector3 p = t.localPosition(), e = t.localEulerAngles(), s = t.localScale();
        if (ImGui::DragFloat3("localPosition", &p.x, 0.01f)) t.SetLocalPosition(p);
        if (ImGui::DragFloat3("localEulerAngles", &e.x, 0.5f)) t.SetLocalEulerAngles(e);
        if (ImGui::DragFloat3("localScale", &s.x, 0.01f)) t.SetLocalScale(s);
        Vector3 w = t.position();
        ImGui::TextDisabled("world position %.3f %.3f %.3f", w.x, w.y, w.z);
    }
    int index = 0;
    for (const auto& c : go->components()) {
        Component* comp = c.get();
        // Counted before the transform is skipped, so the number is the component's place in the
        // list. It keeps two components of the same type apart: the third entry gets 3 whatever
        // comes before it.
        ++index;
        if (comp == &t) continue;
        std::string header = comp->TypeName() + "##" + std::to_string(index);
        ImGui::PushID(index);
        if (ImGui::CollapsingHeader(header.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
            if (auto* b = dynamic_cast<Behaviour*>(comp)) {
                bool enabled = b->enabled();
                if (ImGui::Checkbox("enabled", &enabled)) b->SetEnabled(enabled);
            }
            const TypeInfo* type = comp->typeInfo();
            if (type && !type->doc.empty() && ImGui::IsItemHovered())
                ImGui::SetTooltip("%s", type->doc.c_str());
            // The type's own fields first, then its bases', each read through its own type.
            for (const TypeInfo* ti = type; ti; ti = ti->base)
                for (const FieldInfo& f : ti->fields) {
                    // The owner is the declaring type plus the index, so a field "speed" declared
                    // in Mover on the second component gets the label "speed##Mover2", and a
                    // base's field of the same name gets a different one.
                    DrawField(*ti, f, *comp, editStatus_, ti->name + std::to_string(index));
                    if (recordItems_) RecordLastItem("field:" + comp->TypeName() + "." + f.name);
                }
        }
        // Stands outside the header's block because PushID ran even if the header is collapsed.
        ImGui::PopID();
    }
}

void Panels::DrawConsole() {
    ImGui::Checkbox("follow", &follow_);
    ImGui::SameLine();
    ImGui::SetNextItemWidth(240);
    ImGui::InputTextWithHint("##filter", "filter", filter_, sizeof filter_);
    ImGui::SameLine();
    // Must come before the filter below, which collects pointers into lines_; nothing changes the
    // lines after that until the function ends.
    if (ImGui::Button("Clear")) lines_.clear();
    ImGui::BeginChild("lines");
    std::string filter = filter_;
    std::vector<const TranscriptLine*> shown;
    // Case-sensitive substring match on the text or the kind, so "error" finds lines of that kind
    // too. Without a filter the list is indexed directly and no pointers are gathered.
    if (!filter.empty()) {
        for (const TranscriptLine& l : lines_)
            if (l.text.find(filter) != std::string::npos ||
                l.kind.find(filter) != std::string::npos)
                shown.push_back(&l);
    }
    int count = filter.empty() ? static_cast<int>(lines_.size()) : static_cast<int>(shown.size());
    // Only rows in view are formatted, so a full buffer costs little. The clipper assumes rows of
    // equal height, so an entry must not wrap or break into several lines.
    ImGuiListClipper clipper;
    clipper.Begin(count);
    while (clipper.Step())
        for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i) {
            const TranscriptLine& l =
                filter.empty() ? lines_[static_cast<size_t>(i)] : *shown[static_cast<size_t>(i)];
            std::string text = EscapeControl(l.text);
            char prefix[32];
            // Right-aligned so the times line up: 12.5 gives "[    12.500] ". snprintf cuts off a
            // longer number instead of overrunning the buffer.
            std::snprintf(prefix, sizeof prefix, "[%10.3f] ", l.time);
            bool colored = l.kind == "error" || l.kind == "warning";
            if (colored)
                ImGui::PushStyleColor(ImGuiCol_Text, l.kind == "error" ? kError : kWarning);
            // Unformatted, since log text may contain percent signs.
            ImGui::TextUnformatted((prefix + EscapeControl(l.kind) + ": " + text).c_str());
            if (colored) ImGui::PopStyleColor();
        }
    // Runs after the last row, so aligning "here" with the bottom edge shows the newest line.
    // While follow is on, scrolling up is undone on the next frame.
    if (follow_ && ImGui::GetScrollY() < ImGui::GetScrollMaxY()) ImGui::SetScrollHereY(1.0f);
    ImGui::EndChild();
}

void Panels::DrawEvents() {
    // These widgets point at the static variables themselves, so an edit takes effect at once,
    // with no apply step.
    ImGui::Checkbox("EventActivator.globalFreeze", &EventActivator::globalFreeze);
    ImGui::SetNextItemWidth(120);
    ImGui::InputInt("variable", &variableIndex_);
    // The input box accepts any number, so it is clamped before it is used as an index: -5 becomes
    // 0, and too large a value becomes the last index.
    variableIndex_ = std::clamp(variableIndex_, 0, kEventVariableCount - 1);
    auto i = static_cast<size_t>(variableIndex_);
    ImGui::SameLine();
    ImGui::Checkbox("globalBoolean", &EventSetting::globalBoolean[i]);
    ImGui::SameLine();
    ImGui::SetNextItemWidth(120);
    ImGui::InputInt("globalInt", &EventSetting::globalInt[i]);
    ImGui::Separator();
    ImGui::TextDisabled("variables that differ from false / 0:");
    if (ImGui::BeginTable("vars", 3, ImGuiTableFlags_RowBg | ImGuiTableFlags_ScrollY)) {
        ImGui::TableSetupColumn("index");
        ImGui::TableSetupColumn("globalBoolean");
        ImGui::TableSetupColumn("globalInt");
        ImGui::TableHeadersRow();
        for (int v = 0; v < kEventVariableCount; ++v) {
            auto k = static_cast<size_t>(v);
            // Lists a variable if either of its two values is set; an index with true and 0 still
            // gets a row.
            if (!EventSetting::globalBoolean[k] && EventSetting::globalInt[k] == 0) continue;
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            ImGui::Text("%d", v);
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(EventSetting::globalBoolean[k] ? "true" : "false");
            ImGui::TableNextColumn();
            ImGui::Text("%d", EventSetting::globalInt[k]);
        }
        ImGui::EndTable();
    }
}

void Panels::DrawPrefs(GameSession& session) {
    PrefsStore& store = session.store();
    ImGui::TextDisabled("%s", store.file().empty() ? "(in memory)" : store.file().c_str());
    ImGui::SameLine();
    if (ImGui::Button("Save")) store.Save();
    ImGui::SetNextItemWidth(160);
    ImGui::InputTextWithHint("##newkey", "new key", newKey_, sizeof newKey_);
    ImGui::SameLine();
    // The button is tested first so that it is drawn even while the key is empty; the second test
    // then refuses an empty key.
    if (ImGui::Button("add int") && newKey_[0]) store.SetInt(newKey_, 0);
    ImGui::SameLine();
    if (ImGui::Button("add string") && newKey_[0]) store.SetString(newKey_, "");
    // Deletion is only noted while the rows are drawn and done once after the table. Empty means
    // no delete button was pressed.
    std::string remove;
    if (ImGui::BeginTable("prefs", 3, ImGuiTableFlags_RowBg | ImGuiTableFlags_ScrollY)) {
        ImGui::TableSetupColumn("key");
        ImGui::TableSetupColumn("value");
        ImGui::TableSetupColumn("", ImGuiTableColumnFlags_WidthFixed, 50);
        ImGui::TableHeadersRow();
        // Lays out one row around a value widget chosen by the caller. The key is pushed as an ID
        // because the widgets and delete buttons carry the same label from row to row.
        auto row = [&](const std::string& key, auto&& widget) {
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(key.c_str());
            ImGui::TableNextColumn();
            ImGui::PushID(key.c_str());
            ImGui::SetNextItemWidth(-1);
            widget();
            ImGui::TableNextColumn();
            if (ImGui::SmallButton("delete")) remove = key;
            ImGui::PopID();
        };
        // Copied: a setter may add to the maps being walked. (Entries, not structured bindings:
        // older compilers do not let a lambda capture those.)
        for (const auto& entry : std::map<std::string, int>(store.ints())) {
            // Refers into the copied map, which the range-for keeps alive until the loop ends, so
            // it stays valid even if SetInt changes the store.
            const std::string& key = entry.first;
            // Starts again from the stored value on the next frame; ImGui holds the text being
            // typed, and Enter commits it.
            int v = entry.second;
            row(key, [&] {
                if (ImGui::InputInt("##int", &v, 1, 10, ImGuiInputTextFlags_EnterReturnsTrue))
                    store.SetInt(key, v);
            });
        }
        for (const auto& entry : std::map<std::string, float>(store.floats())) {
            const std::string& key = entry.first;
            float v = entry.second;
            row(key, [&] {
                // Steps of 0 leave out the plus and minus buttons.
                if (ImGui::InputFloat("##float", &v, 0, 0, "%.3f",
                                      ImGuiInputTextFlags_EnterReturnsTrue))
                    store.SetFloat(key, v);
            });
        }
        for (const auto& entry : std::map<std::string, std::string>(store.strings())) {
            const std::string& key = entry.first;
            std::string v = entry.second;
            row(key, [&] {
                // This overload resizes the std::string as text is typed, so values have no fixed
                // length limit, unlike the new key's buffer above.
                if (ImGui::InputText("##string", &v, ImGuiInputTextFlags_EnterReturnsTrue))
                    store.SetString(key, v);
            });
        }
        ImGui::EndTable();
    }
    if (!remove.empty()) store.DeleteKey(remove);
}

}  // namespace sg::view

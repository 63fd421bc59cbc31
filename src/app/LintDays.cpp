/*
 * Finds out on which days the objects named by day gates are active, by running each build scene
 * once per day and looking at the result. PrintDaysTable drives the runs: the first day's RunDay
 * collects the controlled objects from the scene model, and every run appends its day to those
 * found active. The list is carried from one day's world to the next, so an object is known by its
 * index in the model and not by a pointer. Once a scene's days are done, its rows are printed and
 * the objects with no day are reported.
 */
#include "app/LintDays.h"

#include <algorithm>
#include <charconv>
#include <functional>

#include "app/LintChecks.h"
#include "events/EventActivator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/prefs/PrefsStore.h"

namespace sg::lint {

namespace {

// Used twice: a gate counts only if its key property holds this name, and RunDay stores the day
// under it.
constexpr const char* kDayKey = "Day";
// Bounds the work, since each day of the range loads the content and opens the scene anew for
// every build scene.
constexpr int kMaxDays = 1000;

// The gates of days and keys, and the key property each reads. Only those reading `Day` count.
struct Gate {
    const char* type;
    const char* key;
};
constexpr Gate kGates[] = {
    {"SetEpisode", "prefs"},       {"SetLevel", "prefs"},
    {"SetMenu", "prefs"},          {"SetStory", "prefs"},
    {"SetActiveDay", "prefs"},     {"SetActiveHari", "prefs"},
    {"SetActiveTanggal", "prefs"}, {"ActivateObjectsBasedOnPrefs", "dayPrefKey"},
    {"SetActivePref", "prefs"},    {"SetNotActivePref", "prefs"},
    {"SetActivePintu", "prefs"},   {"SetPlayer", "prefs"},
};

// Reads the controlled objects once every behaviour has had its first update.
class DaySnapshot : public Behaviour {
public:
    std::function<void()> take;
    void LateUpdate() override {
        if (!take) return;
        // The callback is moved out and the member cleared before the call, so a further
        // LateUpdate finds nothing to take. The explicit null is needed because a moved-from
        // std::function is left in an unspecified state.
        auto once = std::move(take);
        take = nullptr;
        once();
    }
};

struct Event {
    std::string where;
    std::string path;
};

// An object a day gate controls.
struct Controlled {
    // Position in SceneModel::objects(). It identifies the object across days, which relies on
    // each day's model listing the scene's objects in the same order.
    size_t index = 0;
    std::string path;
    std::vector<std::string> gates;  // "SetEpisode on 'Kitchen' (day0)"
    std::string where;               // the first gate's field that names it
    std::string context;             // "object 'Kitchen', component SetEpisode, field 'day0'"
    std::vector<Event> events;       // story events inside it
    // Days on which the object was active, ascending because the days are run in order.
    std::vector<int> days;
};

// Compares the exact type name, so a type derived from a listed gate is not matched by its base.
const Gate* GateOf(const ModelComponent& c) {
    for (const Gate& g : kGates)
        if (c.type && c.type->name == g.type) return &g;
    return nullptr;
}

// Records that a gate's field names an object. The first mention creates the entry and later ones
// only add to its gates, so `where` and `context` keep pointing at the first. A reference that
// resolves to no built object is dropped.
void Note(std::vector<Controlled>& out, const SceneModel& model, const ModelObject& gateObject,
          const ModelComponent& c, const json::Node& ref, const std::string& label) {
    const ModelObject* target = model.Resolve(c, ref);
    if (!target || !target->object) return;
    // The subtraction gives an index only because the resolved target is an element of the model's
    // own object list.
    size_t index = static_cast<size_t>(target - model.objects().data());
    std::string gate = c.type->name + " on '" + gateObject.object->Path() + "' (" + label + ")";
    auto it = std::find_if(out.begin(), out.end(),
                           [index](const Controlled& k) { return k.index == index; });
    if (it != out.end()) {
        it->gates.push_back(gate);
        return;
    }
    Controlled k;
    k.index = index;
    k.path = target->object->Path();
    k.gates.push_back(gate);
    k.where = model.Where(*c.doc, ref);
    k.context = "object '" + gateObject.object->Path() + "', component " + c.type->name +
                ", field '" + label + "'";
    for (EventActivator* a : target->object->GetComponentsInChildren<EventActivator>(true))
        if (const ModelComponent* mc = model.Find(a))
            k.events.push_back({SceneModel::Where(*mc), a->gameObject().Path()});
    out.push_back(std::move(k));
}

// The objects the scene's day gates control, in scene order.
std::vector<Controlled> ControlledObjects(const SceneModel& model) {
    std::vector<Controlled> out;
    for (const ModelObject& o : model.objects()) {
        if (!o.object) continue;
        for (const ModelComponent& c : o.components) {
            const Gate* gate = GateOf(c);
            if (!gate || !c.component || !c.node) continue;
            // Read from the built component and not from the scene text, so a gate that leaves the
            // key at its default is judged by that default.
            nlohmann::json key = FieldValue(c, gate->key);
            if (!key.is_string() || key.get<std::string>() != kDayKey) continue;
            // Each type lists just the fields it declares, so the bases are walked to reach
            // inherited ones.
            for (const TypeInfo* t = c.type; t; t = t->base)
                for (const FieldInfo& f : t->fields) {
                    // A field that the scene does not write has no node, and so names no object.
                    const json::Node* node = SceneModel::FieldNode(c, f.name);
                    if (!node) continue;
                    if (f.kind == FieldKind::ObjectRef) Note(out, model, o, c, *node, f.name);
                    if (f.kind != FieldKind::List) continue;
                    size_t i = 0;
                    // Items are labelled by position, such as "name[0]" and "name[1]", so a
                    // warning can tell which entry is meant.
                    for (const json::Node& item : node->Items())
                        Note(out, model, o, c, item, f.name + "[" + std::to_string(i++) + "]");
                }
        }
    }
    // Entries were added in the order the gates name them; sorting by index puts them in scene
    // order.
    std::sort(out.begin(), out.end(),
              [](const Controlled& a, const Controlled& b) { return a.index < b.index; });
    return out;
}

// Joins consecutive days into runs: 1, 2, 3, 5 of the range 1-14 gives "1-3, 5". The days must be
// ascending and without duplicates.
std::string DaysText(const std::vector<int>& days, const DayRange& range) {
    if (days.empty()) return "no day";
    // Comparing counts is enough, since a run adds its day to an object at most once.
    if (static_cast<int>(days.size()) == range.last - range.first + 1) return "every day";
    std::string out;
    for (size_t i = 0; i < days.size();) {
        // `j` moves to the last day of the run that starts at `i`. For 1, 2, 3, 5 it goes from 0
        // to 2, then the next run starts at index 3 and holds 5 alone.
        size_t j = i;
        while (j + 1 < days.size() && days[j + 1] == days[j] + 1) ++j;
        out += (out.empty() ? "" : ", ") + std::to_string(days[i]);
        if (j > i) out += "-" + std::to_string(days[j]);
        i = j + 1;
    }
    return out;
}

std::string RangeText(const DayRange& r) {
    return r.first == r.last ? std::to_string(r.first)
                             : std::to_string(r.first) + "-" + std::to_string(r.last);
}

// Opens `scene` on day `day` in a world of its own and runs its first frame.
void RunDay(const std::string& content, const SceneInfo& scene, int day,
            std::vector<Controlled>& controlled, bool first) {
    // Class state is not part of a World, so it is reset before each run to keep one day from
    // affecting the next.
    Registry::Instance().ResetClassState();
    World world;
    SceneManagerState& scenes = world.scenes();
    if (!scenes.LoadContent(content)) return;
    // Set before the scene opens, so that a gate reading the day as it wakes already finds it.
    world.prefs().SetInt(kDayKey, day);
    if (!scenes.OpenNow(scene.name)) return;
    SceneModel model;
    if (!model.Read(scenes, scene.name, scene.file, world)) return;
    // Later days reuse this list and only add to its `days`.
    if (first) controlled = ControlledObjects(model);
    if (controlled.empty()) return;
    // Created after the model was read, so this helper object does not shift the indices.
    auto& snapshot = world.CreateGameObject("lint days").AddComponent<DaySnapshot>();
    // The lambda refers to locals of this function, so it has to run within the Step below.
    snapshot.take = [&] {
        for (Controlled& k : controlled) {
            if (k.index >= model.objects().size()) continue;
            // An object counts as shown only if its parents are active too.
            const GameObject* go = model.objects()[k.index].object;
            if (go && go->activeInHierarchy()) k.days.push_back(day);
        }
    };
    world.Step(0.001f);
}

}  // namespace

// `out` is written only on success; on failure `error` holds the reason.
bool ParseDayRange(const std::string& text, DayRange& out, std::string& error) {
    auto number = [](std::string_view s, int& v) {
        // The whole text must be consumed, so "3x" and "1- 14" are refused, as is a number too
        // large for an int.
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        return ec == std::errc() && end == s.data() + s.size() && !s.empty();
    };
    // The search starts at the second character, so a leading minus is read as a sign: "-3" is one
    // day, not a range.
    size_t dash = text.find('-', 1);
    std::string_view all(text);
    DayRange r;
    bool ok = dash == std::string::npos
                  ? number(all, r.first) && number(all, r.last)
                  : number(all.substr(0, dash), r.first) && number(all.substr(dash + 1), r.last);
    if (!ok) {
        error = "expects a day or a range of days, such as 1-14";
        return false;
    }
    // Both ends count: 1-1000 has a difference of 999 and passes, 1-1001 is refused.
    if (r.last < r.first || r.last - r.first >= kMaxDays) {
        error = "expects FIRST-LAST with LAST not before FIRST and at most " +
                std::to_string(kMaxDays) + " days";
        return false;
    }
    out = r;
    return true;
}

void PrintDaysTable(const std::string& content, const DayRange& range, std::FILE* out,
                    const Report& report) {
    // The build list is copied out so that this world is gone before RunDay makes its own.
    std::vector<SceneInfo> build;
    {
        World world;
        if (!world.scenes().LoadContent(content)) return;
        build = world.scenes().build();
    }
    std::fprintf(out,
                 "Days %s: the objects the day gates control, and the days on which each is "
                 "active when its scene starts\n",
                 RangeText(range).c_str());
    for (const SceneInfo& scene : build) {
        // One list per scene, shared by all its days; it stays empty for a scene without day
        // gates, which then gets no rows.
        std::vector<Controlled> controlled;
        for (int day = range.first; day <= range.last; ++day)
            RunDay(content, scene, day, controlled, day == range.first);
        if (controlled.empty()) continue;
        // The column widths need a pass over all rows before the first is printed.
        size_t pathWidth = 0, daysWidth = 0;
        for (const Controlled& k : controlled) {
            pathWidth = std::max(pathWidth, k.path.size());
            daysWidth = std::max(daysWidth, DaysText(k.days, range).size());
        }
        std::fprintf(out, "%s\n", scene.name.c_str());
        for (const Controlled& k : controlled) {
            std::string gates;
            for (const std::string& g : k.gates) gates += (gates.empty() ? "" : "; ") + g;
            std::fprintf(out, "  %-*s  %-*s  %s\n", static_cast<int>(pathWidth), k.path.c_str(),
                         static_cast<int>(daysWidth), DaysText(k.days, range).c_str(),
                         gates.c_str());
        }
        for (const Controlled& k : controlled) {
            if (!k.days.empty()) continue;
            report(Severity::Warning, k.where + ": " + k.context + ": '" + k.path +
                                          "' is active on no day of " + RangeText(range) +
                                          " when the scene starts (scene " + scene.name + ")");
            // An event inside two controlled objects that are both never shown is reported once
            // for each.
            for (const Event& e : k.events)
                report(Severity::Warning,
                       e.where + ": object '" + e.path +
                           "', component EventActivator: the story event lies inside '" + k.path +
                           "', which no day of " + RangeText(range) +
                           " shows: it never starts (scene " + scene.name + ")");
        }
    }
}

}  // namespace sg::lint

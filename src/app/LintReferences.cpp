/*
 * Checks the names and numbers by which a scene refers to other things: scenes, messages, inputs,
 * event variables and event steps. LintReferences builds a SceneModel from the loaded world and
 * hands it to CheckScene, which sends one SceneCheck through the passes in a fixed order.
 * CheckRoles judges the built components' field values by the role of each field, while CheckCalls
 * reads the scene events as the file writes them. Both add the scenes they meet to the shared
 * opened set and report through SceneCheck::Add, which puts the place in the file before the text.
 */
#include "app/LintReferences.h"

#include <algorithm>
#include <string>

#include "app/LintChecks.h"
#include "events/EventSetting.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/InputNames.h"
#include "platform/core/Reflection.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "state/SceneFlow.h"

namespace sg {
namespace lint {

namespace {

// Gives an empty string when no candidate is close enough, so callers can append the result to a
// message without a test.
std::string DidYouMean(std::string_view name, const std::vector<std::string>& candidates) {
    std::string close = ClosestName(name, candidates);
    return close.empty() ? "" : " (did you mean '" + close + "'?)";
}

// The node that a label such as "list[2].name" names in the component's entry; with `deepest`,
// the deepest part of it that is written. Null when nothing of it is written.
const json::Node* NodeAt(const ModelComponent& c, std::string_view label, bool deepest) {
    // n is the current position and becomes null at the first part that is not written; found
    // stays on the last part that was. For "list[2].name" with only two items written, the deepest
    // search returns the list's node and the exact search returns null. An empty label gives null
    // either way.
    const json::Node* n = c.node;
    const json::Node* found = nullptr;
    size_t i = 0;
    while (n && i < label.size()) {
        if (label[i] == '.') {
            ++i;
        } else if (label[i] == '[') {
            size_t close = label.find(']', i);
            if (close == std::string_view::npos) return nullptr;
            size_t index = std::stoul(std::string(label.substr(i + 1, close - i - 1)));
            n = index < n->Items().size() ? &n->Items()[index] : nullptr;
            i = close + 1;
        } else {
            // The last part of a label has no separator after it. find_first_of then returns npos,
            // which std::min cuts to the label's length.
            size_t end = std::min(label.find_first_of("[.", i), label.size());
            n = n->Find(label.substr(i, end - i));
            i = end;
        }
        if (n) found = n;
    }
    return deepest || n ? found : nullptr;
}

std::string Context(const ModelObject& o, const ModelComponent& c, std::string_view field,
                    const std::string& step) {
    std::string path = o.object ? o.object->Path() : o.name;
    std::string out = "object '" + path + "'";
    if (!step.empty()) out += " " + step;
    if (c.type) out += ", component " + c.type->name;
    if (!field.empty()) {
        // Asks for the exact field, unlike the position search in Add, which accepts a parent. A
        // finding can therefore point at a written list and still say "(default)" for a field that
        // one of its items leaves out.
        bool written = NodeAt(c, field, false) != nullptr;
        out += ", field '" + std::string(field) + "'" + (written ? "" : " (default)");
    }
    return out;
}

bool IsInputName(const std::string& name) {
    if (IsKnownButton(name) || IsKnownAxis(name)) return true;
    KeyCode key;
    if (ParseKeyCode(name, key)) return true;
    // One direction of an axis ("Horizontal+"), as the rebinding screen names it.
    if (name.size() > 1 && (name.back() == '+' || name.back() == '-'))
        return IsKnownAxis(name.substr(0, name.size() - 1));
    // Reached by names with no sign at the end, and by a lone "+" or "-", which the length test
    // keeps from being looked up as an empty axis name.
    return false;
}

// The candidates for a suggestion. The signed forms such as "Horizontal+" are accepted by
// IsInputName but are not offered here.
std::vector<std::string> InputNames() {
    std::vector<std::string> names = KnownButtonNames();
    for (const std::string& a : KnownAxisNames()) names.push_back(a);
    for (const std::string& k : KeyCodeNames()) names.push_back(k);
    return names;
}

// Who receives a message field of a behaviour: its own object, or the object (or template
// copy) a field of it names. Types not listed: any registered type.
struct MessageReceiver {
    const char* type;
    const char* field;
    const char* receiver;  // "" for the behaviour's own object
};
// CheckRoleValue compares these rows with the component's exact type name, so a derived type does
// not inherit the row of its base.
constexpr MessageReceiver kMessageReceivers[] = {
    {"MovingLookingEvent", "sendMsgWhenReact", ""},
    {"SpawnCondition", "sendMsgPass", "targetObject"},
    {"SpawnConditionBool", "sendMsgPass", "targetObject"},
};

// Operations whose string argument is a scene they open; `emptyIsNothing`: an empty name is
// ignored rather than opened.
struct SceneOp {
    const char* type;
    const char* op;
    bool emptyIsNothing;
};
// These rows are matched through IsA, so they also cover types derived from the ones named.
constexpr SceneOp kSceneOps[] = {
    {"ButtonScene", "LoadScene", false},
    {"ButtonScenez", "LoadScene", true},
    {"ChangeSceneAds", "LoadScene", true},
    {"UIButtonScenes", "LoadScene", true},
    {"Fader", "FadeIntoLevel", false},
    {"ScreenFader", "EndScene", false},
    {"SceneMusicManager", "ChangeSceneMusic", true},
};

// Operations whose integer argument is a step of the event on the target object.
constexpr const char* kStepOps[][2] = {{"EventActivator", "ActivateEventId"},
                                       {"EventSetting", "GoToEvent"}};

std::vector<const TypeInfo*> TypesOf(const GameObject& go) {
    std::vector<const TypeInfo*> out;
    const auto& comps = go.components();
    // Index 0 is the transform, which is left out. Components without type information are skipped
    // too, so callers can use the pointers without a null test.
    for (size_t i = 1; i < comps.size(); ++i)
        if (comps[i]->typeInfo()) out.push_back(comps[i]->typeInfo());
    return out;
}

int StepCountOf(const GameObject& go) {
    // A step is one EventSetting component on the object, so the number of those components is the
    // upper limit for a step index.
    return static_cast<int>(go.GetComponents<EventSetting>().size());
}

// Zero steps needs its own wording, as the range would otherwise read "0 to -1". A count of 3
// gives "its steps are 0 to 2".
std::string StepsText(int count) {
    if (count == 0) return "the object has no EventSetting steps";
    return "its steps are 0 to " + std::to_string(count - 1);
}

bool IsA(const TypeInfo* type, std::string_view name) {
    // Climbs from the type itself to its bases, so a type counts as its own kind. A null type
    // gives false.
    for (const TypeInfo* t = type; t; t = t->base)
        if (t->name == name) return true;
    return false;
}

// The types at the root of a template, as its file writes them.
std::vector<const TypeInfo*> TemplateTypes(const TemplateSource& t) {
    std::vector<const TypeInfo*> out;
    if (!t.node) return out;
    if (const json::Node* comps = t.node->Find("components"))
        for (const json::Node& c : comps->Items()) {
            // Entries that are not objects, have no type name or name an unregistered type are
            // left out. The result can be empty, which CheckMessage takes as "nothing here
            // receives it".
            const json::Node* type = c.IsObject() ? c.Find("component") : nullptr;
            if (type && type->IsString())
                if (const TypeInfo* info = Registry::Instance().Find(type->AsString()))
                    out.push_back(info);
        }
    return out;
}

}  // namespace

// ---------------------------------------------------------------- shared

const FieldInfo* FindField(const TypeInfo* type, std::string_view name, const TypeInfo** owner) {
    // The search starts at the most derived type, so a field declared there hides one of the same
    // name in a base. The owner is handed back because a field can only be read through the type
    // that declares it.
    for (const TypeInfo* t = type; t; t = t->base)
        for (const FieldInfo& f : t->fields)
            if (f.name == name) {
                if (owner) *owner = t;
                return &f;
            }
    return nullptr;
}

nlohmann::json FieldValue(const ModelComponent& c, std::string_view field) {
    const TypeInfo* owner = nullptr;
    const FieldInfo* f = FindField(c.type, field, &owner);
    // A JSON null stands for "no value": unknown field, no writer, no built component or no cast.
    // The role checks test the value's type first, so null passes through them without a finding.
    if (!f || !f->write || !c.component || !owner->castComponent) return nullptr;
    // The component is cast to the type that declares the field, because the field's writer works
    // on that type. Parsing runs with exceptions off, so bad text comes back as discarded and is
    // turned into null on the next line.
    nlohmann::json v =
        nlohmann::json::parse(f->write(owner->castComponent(c.component)), nullptr, false);
    return v.is_discarded() ? nlohmann::json() : v;
}

const TypeInfo* RecordTypeOf(const FieldInfo& field) {
    if (field.kind == FieldKind::Record) return Registry::Instance().Find(field.detail);
    if (field.kind != FieldKind::List || !field.schema) return nullptr;
    // A list's element type shows only in its schema: {"items":{"$ref":"#/$defs/Name"}}.
    nlohmann::json s = nlohmann::json::parse(field.schema(), nullptr, false);
    // A list of plain values has no "$ref" in its items and so has no record type.
    if (s.is_discarded() || !s.contains("items") || !s["items"].contains("$ref")) return nullptr;
    std::string ref = s["items"]["$ref"].get<std::string>();
    // Keeps what follows the last slash: "#/$defs/Name" gives "Name". Without a slash, rfind
    // returns npos and adding 1 wraps to 0, so the whole text is looked up.
    const TypeInfo* t = Registry::Instance().Find(ref.substr(ref.rfind('/') + 1));
    return t && t->category == TypeInfo::Category::Record ? t : nullptr;
}

void SceneCheck::Add(Severity severity, const ModelObject& o, const ModelComponent& c,
                     std::string_view field, const std::string& message,
                     const std::string& step) const {
    // Takes the nearest written part of the field. When nothing of it is written, or the field is
    // empty, the finding lands on the component's entry.
    const json::Node* at = NodeAt(c, field, true);
    std::string where = at && c.doc ? c.doc->Where(at->offset()) : SceneModel::Where(c);
    Add(severity, where, Context(o, c, field, step) + ": " + message);
}

void SceneCheck::Add(Severity severity, const std::string& where,
                     const std::string& message) const {
    // Every finding passes through here. One without a known place starts with the scene's name,
    // so the reader can still tell where it belongs.
    report_(severity, (where.empty() ? model.name() : where) + ": " + message);
}

void SceneCheck::AddedAtRunTime(const GameObject* go, const TypeInfo* type) {
    if (!go || !type) return;
    auto& list = added_[go];
    // Each type is kept once per object, however often it is noted.
    if (std::find(list.begin(), list.end(), type) == list.end()) list.push_back(type);
}

std::vector<const TypeInfo*> SceneCheck::ReceiversOf(const GameObject& go) const {
    // Types noted after this call are missing from the result, so AddedAtRunTime has to be called
    // for an object before its messages are checked. A type may appear twice, once built and once
    // noted, which does no harm as one receiver is enough.
    std::vector<const TypeInfo*> out = TypesOf(go);
    if (auto it = added_.find(&go); it != added_.end())
        out.insert(out.end(), it->second.begin(), it->second.end());
    return out;
}

void SceneCheck::CheckMessage(const std::string& message, const std::vector<const TypeInfo*>* types,
                              const std::string& receiver, const ModelObject& o,
                              const ModelComponent& c, std::string_view field,
                              const std::string& step) const {
    // A null list and an empty one mean different things. Null accepts the message if some
    // registered component type receives it; an empty list means the receiver is known and has no
    // behaviours, so the message is reported.
    if (message.empty()) return;
    std::vector<std::string> names;
    // Besides answering, this gathers the operations without an argument from each type that
    // fails, bases included. By the time an error is reported each candidate type has failed, so
    // the suggestion draws on them all.
    auto receives = [&](const TypeInfo* t) {
        if (t->FindNoArgumentOp(message)) return true;
        for (const TypeInfo* b = t; b; b = b->base)
            for (const OpInfo& op : b->ops)
                if (op.arg == ArgKind::None) names.push_back(op.name);
        return false;
    };
    if (types) {
        for (const TypeInfo* t : *types)
            if (receives(t)) return;
        Add(Severity::Error, o, c, field,
            "no behaviour on " + receiver + " receives the message '" + message + "'" +
                DidYouMean(message, names),
            step);
        return;
    }
    for (const auto& t : Registry::Instance().types())
        if (t->category == TypeInfo::Category::Component && !t->name.empty() && receives(t.get()))
            return;
    Add(Severity::Error, o, c, field,
        "no registered behaviour receives the message '" + message + "'" +
            DidYouMean(message, names),
        step);
}

void SceneCheck::CheckSceneName(const std::string& scene, const ModelObject& o,
                                const ModelComponent& c, std::string_view field,
                                const std::string& step) const {
    // Noted before the lookup, so opened also holds names that the build list lacks.
    opened.insert(scene);
    if (scenes.Find(scene)) return;
    std::vector<std::string> names;
    for (const SceneInfo& s : scenes.build()) names.push_back(s.name);
    Add(Severity::Error, o, c, field,
        "scene '" + scene + "' is not in the build list, so it cannot be opened" +
            DidYouMean(scene, names),
        step);
}

// ---------------------------------------------------------------- fields by role

namespace {

// What stays the same while the checks go down into nested records: the component being checked
// and its object. Only the value, label and default change on the way.
struct RoleVisit {
    SceneCheck& check;
    const ModelObject& o;
    const ModelComponent& c;
};

// Declared ahead because the two functions call each other: a record's field may itself be a
// record or a list of records.
void CheckRoleValue(RoleVisit& v, const FieldInfo& f, const nlohmann::json& value,
                    const std::string& label, const nlohmann::json& fallback);

// The fields of a record (or each record of a list) with a role.
void CheckRecord(RoleVisit& v, const TypeInfo* record, const nlohmann::json& value,
                 const std::string& label) {
    if (!value.is_object()) return;
    // Inside a record, the defaults to compare with are those of the record type, not those of the
    // component that holds it.
    nlohmann::json defaults = nlohmann::json::parse(record->DefaultsJson(), nullptr, false);
    for (const FieldInfo& f : record->fields) {
        if (!value.contains(f.name)) continue;
        nlohmann::json fallback =
            defaults.is_object() && defaults.contains(f.name) ? defaults[f.name] : nlohmann::json();
        // The label grows with the depth, for example "list[1]" and then "list[1].name". NodeAt
        // reads this form back to find the place in the file.
        CheckRoleValue(v, f, value[f.name], label + "." + f.name, fallback);
    }
}

void CheckRoleValue(RoleVisit& v, const FieldInfo& f, const nlohmann::json& value,
                    const std::string& label, const nlohmann::json& fallback) {
    // Records come before roles: for a field that holds records, the roles of the inner fields are
    // what counts.
    if (const TypeInfo* record = RecordTypeOf(f)) {
        if (value.is_array())
            for (size_t i = 0; i < value.size(); ++i)
                CheckRecord(v, record, value[i], label + "[" + std::to_string(i) + "]");
        else
            CheckRecord(v, record, value, label);
        return;
    }
    switch (f.role) {
        case FieldRole::Scene: {
            if (!value.is_string()) return;
            std::string scene = value.get<std::string>();
            // An empty name is an error only if the default is not empty. With a default of
            // "Menu", an empty value is reported; with an empty default it is accepted.
            if (!scene.empty()) return v.check.CheckSceneName(scene, v.o, v.c, label);
            // Empty where the class gives a scene: the author cleared it.
            if (fallback.is_string() && !fallback.get<std::string>().empty())
                v.check.Add(Severity::Error, v.o, v.c, label, "names no scene to open");
            return;
        }
        case FieldRole::VariableIndex: {
            if (!value.is_number_integer()) return;
            int index = value.get<int>();
            if (!IsEventVariableIndex(index))
                v.check.Add(Severity::Error, v.o, v.c, label,
                            "event variable " + std::to_string(index) +
                                " does not exist (the variables are 0 to " +
                                std::to_string(kEventVariableCount - 1) + ")");
            return;
        }
        case FieldRole::StepIndex: {
            if (!value.is_number_integer() || !v.o.object) return;
            int index = value.get<int>();
            // The index refers to steps on the component's own object. With 3 steps, 0 to 2 pass,
            // while 3 and -1 are reported.
            int count = StepCountOf(*v.o.object);
            if (index < 0 || index >= count)
                v.check.Add(Severity::Error, v.o, v.c, label,
                            "the event has no step " + std::to_string(index) + " (" +
                                StepsText(count) + ")");
            return;
        }
        case FieldRole::InputName: {
            if (!value.is_string()) return;
            std::string name = value.get<std::string>();
            // An empty name is taken as no input chosen and is not reported.
            if (name.empty() || IsInputName(name)) return;
            v.check.Add(Severity::Error, v.o, v.c, label,
                        "'" + name + "' is not a button, axis or key of the input module" +
                            DidYouMean(name, InputNames()));
            return;
        }
        case FieldRole::Message: {
            if (!value.is_string()) return;
            std::string message = value.get<std::string>();
            if (message.empty()) return;
            // Decides how strict the check is. With a row in the table the receiver is known and
            // only its types count; without one, any registered component type will do.
            const MessageReceiver* entry = nullptr;
            for (const MessageReceiver& m : kMessageReceivers)
                if (v.c.type->name == m.type && f.name == m.field) entry = &m;
            if (!entry) return v.check.CheckMessage(message, nullptr, "", v.o, v.c, label);
            if (!*entry->receiver) {
                if (!v.o.object) return;
                auto types = v.check.ReceiversOf(*v.o.object);
                return v.check.CheckMessage(message, &types, "its own object", v.o, v.c, label);
            }
            // The target is read from the file rather than from the built component, because only
            // the written form tells a template from a reference to an object.
            const json::Node* target = SceneModel::FieldNode(v.c, entry->receiver);
            if (!target || !target->IsObject()) return;  // nothing receives: nothing is sent
            if (const json::Node* id = target->Find("template"); id && id->IsString()) {
                TemplateSource t;
                // An unknown template, like an unresolved reference below, leaves no types to
                // compare the message with, so nothing is said about the message.
                if (!v.check.model.FindTemplate(v.c, id->AsString(), t)) return;
                // A template has no built object to ask, so its types come from the entries at its
                // root.
                auto types = TemplateTypes(t);
                return v.check.CheckMessage(message, &types, "template '" + t.id + "'", v.o, v.c,
                                            label);
            }
            const ModelObject* to = v.check.model.Resolve(v.c, *target);
            if (!to || !to->object) return;
            auto types = v.check.ReceiversOf(*to->object);
            return v.check.CheckMessage(message, &types, "'" + to->object->Path() + "'", v.o, v.c,
                                        label);
        }
        default:
            return;
    }
}

}  // namespace

void CheckRoles(SceneCheck& check) {
    // Per type: whether it has a field to check, and its defaults (made once, when needed).
    std::map<const TypeInfo*, bool> checked;
    std::map<const TypeInfo*, nlohmann::json> defaults;
    auto hasRoles = [&](const TypeInfo* type) {
        // A type seen before returns its stored answer. A new one starts as false and is set to
        // true below through the same iterator, which a std::map keeps valid.
        auto [it, added] = checked.emplace(type, false);
        if (!added) return it->second;
        for (const TypeInfo* t = type; t; t = t->base)
            for (const FieldInfo& f : t->fields)
                if (RecordTypeOf(f) || (f.role != FieldRole::Plain &&
                                        f.role != FieldRole::PrefKey && f.role != FieldRole::State))
                    it->second = true;
        return it->second;
    };
    for (const ModelObject& o : check.model.objects()) {
        for (const ModelComponent& c : o.components) {
            if (!c.component) continue;
            // This type's presence counts as opening the main menu, although no field of it names
            // that scene.
            if (c.type->name == "GameController") check.opened.insert(sceneflow::kMainMenu);
            // The step's fields mean something else by kind: the step checks read them.
            if (c.type->name == "EventSetting" || !hasRoles(c.type)) continue;
            // The defaults are parsed once per type, when its first component with a field to
            // check turns up, and then shared by the later ones.
            auto [d, made] = defaults.emplace(c.type, nlohmann::json());
            if (made) d->second = nlohmann::json::parse(c.type->DefaultsJson(), nullptr, false);
            RoleVisit v{check, o, c};
            for (const TypeInfo* t = c.type; t; t = t->base)
                for (const FieldInfo& f : t->fields) {
                    bool record = RecordTypeOf(f) != nullptr;
                    if (!record && (f.role == FieldRole::Plain || f.role == FieldRole::PrefKey ||
                                    f.role == FieldRole::State))
                        continue;
                    nlohmann::json fallback = d->second.is_object() && d->second.contains(f.name)
                                                  ? d->second[f.name]
                                                  : nlohmann::json();
                    CheckRoleValue(v, f, FieldValue(c, f.name), f.name, fallback);
                }
        }
    }
}

// ---------------------------------------------------------------- scene events

void CheckCalls(SceneCheck& check) {
    const Registry& registry = Registry::Instance();
    for (const ModelObject& o : check.model.objects()) {
        for (const ModelComponent& c : o.components) {
            if (!c.node) continue;
            for (const TypeInfo* t = c.type; t; t = t->base)
                for (const FieldInfo& f : t->fields) {
                    if (f.kind != FieldKind::SceneEvent) continue;
                    // An event the file does not write has no node and is skipped, as the calls
                    // are read from the text and not from the built component.
                    const json::Node* list = SceneModel::FieldNode(c, f.name);
                    if (!list) continue;
                    size_t index = 0;
                    for (const json::Node& call : list->Items()) {
                        // The index moves on before any call is skipped, so the label keeps the
                        // call's real position: the third call is "[2]" even if the first is
                        // incomplete.
                        std::string label = f.name + "[" + std::to_string(index++) + "]";
                        const json::Node* target = call.Find("target");
                        const json::Node* op = call.Find("call");
                        const json::Node* arg = call.Find("arg");
                        if (!target || !op || !op->IsString() || !arg) continue;
                        const ModelObject* to = check.model.Resolve(c, *target);
                        if (!to || !to->object) continue;
                        std::vector<const TypeInfo*> types;
                        // A component named in the target narrows the check to that type. Without
                        // a name, each type on the target object is tried. A name that is not
                        // registered leaves the list empty and the call unchecked.
                        const json::Node* named = target->Find("component");
                        if (named && named->IsString()) {
                            if (const TypeInfo* nt = registry.Find(named->AsString()))
                                types.push_back(nt);
                        } else {
                            types = TypesOf(*to->object);
                        }
                        std::string_view call_ = op->AsString();
                        auto where = check.model.Where(*c.doc, *arg);
                        // A lambda, so the text is put together only when there is something to
                        // report.
                        auto context = [&] {
                            return "object '" + o.object->Path() + "', component " + c.type->name +
                                   ", field '" + label + "' (" + std::string(call_) + ")";
                        };
                        for (const TypeInfo* type : types) {
                            for (const SceneOp& s : kSceneOps) {
                                if (!IsA(type, s.type) || call_ != s.op || !arg->IsString())
                                    continue;
                                std::string scene(arg->AsString());
                                if (scene.empty()) {
                                    if (!s.emptyIsNothing)
                                        check.Add(Severity::Error, where,
                                                  context() + ": names no scene to open");
                                    continue;
                                }
                                // The same rule as in CheckSceneName, repeated because the finding
                                // belongs at the call's argument and not at a field.
                                check.opened.insert(scene);
                                if (check.scenes.Find(scene)) continue;
                                std::vector<std::string> names;
                                for (const SceneInfo& si : check.scenes.build())
                                    names.push_back(si.name);
                                check.Add(Severity::Error, where,
                                          context() + ": scene '" + scene +
                                              "' is not in the build list, so it cannot be "
                                              "opened" +
                                              DidYouMean(scene, names));
                            }
                            for (const auto& s : kStepOps) {
                                if (!IsA(type, s[0]) || call_ != s[1] || !arg->IsNumber()) continue;
                                int step = static_cast<int>(arg->AsInt64());
                                // The steps are counted on the object the call targets, not on the
                                // one that holds the event.
                                int count = StepCountOf(*to->object);
                                if (step >= 0 && step < count) continue;
                                check.Add(Severity::Error, where,
                                          context() + ": the event on '" + to->object->Path() +
                                              "' has no step " + std::to_string(step) + " (" +
                                              StepsText(count) + ")");
                            }
                        }
                    }
                }
        }
    }
}

// ---------------------------------------------------------------- the scene

void CheckScene(const SceneModel& model, const SceneManagerState& scenes, const Report& report,
                std::set<std::string>* opened) {
    SceneCheck check(model, scenes, report);
    // CheckRoles asks ReceiversOf who can take a message, so types to be noted through
    // AddedAtRunTime must be noted before it runs.
    NoteStepReceivers(check);
    CheckRoles(check);
    CheckCalls(check);
    CheckSteps(check);
    CheckValues(check);
    // Copied after the last pass, because the passes add to the set as they go. The caller's set
    // is extended and not replaced, so one set can collect several scenes; null means the caller
    // does not need it.
    if (opened) opened->insert(check.opened.begin(), check.opened.end());
}

}  // namespace lint

// Returns the number of errors; warnings and hints are logged but not counted. A scene missing
// from the build list, or a file that cannot be read, also gives 0, so 0 alone does not show that
// the checks ran.
int LintReferences(World& world, const std::string& scene) {
    SceneManagerState& scenes = world.scenes();
    const SceneInfo* info = scenes.Find(scene);
    if (!info) return 0;
    lint::SceneModel model;
    if (!model.Read(scenes, scene, info->file, world)) return 0;
    int errors = 0;
    // The callback holds a reference to the local counter. That works because the SceneCheck using
    // it lives only inside CheckScene, which ends before the counter is returned.
    lint::CheckScene(model, scenes, [&errors](lint::Severity s, const std::string& text) {
        switch (s) {
            case lint::Severity::Error:
                ++errors;
                return Debug::LogError(text);
            case lint::Severity::Warning:
                return Debug::LogWarning(text);
            case lint::Severity::Hint:
                return Debug::Log(text);
        }
    });
    return errors;
}

}  // namespace sg

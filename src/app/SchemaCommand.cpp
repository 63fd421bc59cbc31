// `storygame schema`: the JSON Schema of scene files (and of the shared template and asset files,
// which have the same shape), generated from the registry.
//
// Components and assets are chosen by their "component" / "asset" name through if/then branches
// rather than a oneOf, so that a validator reports the field at fault in the right type instead of
// "not valid under any of the given schemas". Fields the game writes (run-time state) are not
// offered to authors; fields kept only so that old scenes load are marked deprecated.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string_view>

#include "app/Commands.h"
#include "app/Registration.h"
#include "app/SchemaSteps.h"
#include "platform/core/Reflection.h"

namespace sg {

namespace {

using nlohmann::json;

std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// A field that the behaviour keeps (so that older scenes load) but never reads says so in one
// clause of its documentation: "not read", "not used", "...; unused", "the behaviour never
// reads it".
bool IsUnread(const FieldInfo& f) {
    std::string_view doc = f.doc;
    while (!doc.empty()) {
        size_t end = doc.find(';');
        std::string_view clause = Trim(doc.substr(0, end));
        for (std::string_view lead :
             {"not read", "not used", "unused", "the behaviour never reads"})
            if (clause.substr(0, lead.size()) == lead) return true;
        if (end == std::string_view::npos) break;
        doc.remove_prefix(end + 1);
    }
    return false;
}

const EnumInfo* EnumWithNames(const json& names) {
    for (const auto& e : Registry::Instance().enums()) {
        if (e->values.size() != names.size()) continue;
        bool same = true;
        for (size_t i = 0; same && i < names.size(); ++i)
            same = names[i].is_string() && names[i].get<std::string>() == e->values[i].first;
        if (same) return e.get();
    }
    return nullptr;
}

// An enumeration is written by name or by number; each form gets its own message ("'Wiat' is
// not one of [...]", "7 is not one of [0, 1, 2]"), under the field's title so that a validator's
// report names the type and the field.
json EnumSchema(const EnumInfo& e, const std::string& title) {
    json names = json::array(), numbers = json::array();
    for (const auto& [name, value] : e.values) {
        names.push_back(name);
        numbers.push_back(value);
    }
    return {{"if", {{"type", "string"}}},
            {"then", {{"title", title}, {"enum", names}}},
            {"else", {{"title", title}, {"type", "integer"}, {"enum", numbers}}}};
}

class SchemaBuilder {
public:
    json defs = json::object();

    // The codecs describe an enumeration as { "oneOf": [ { "enum": names }, integer ] }, whose
    // only message is "not valid under any of the given schemas"; it is replaced wherever it
    // sits (a list of enumerations, a record).
    static void RewriteEnums(json& s, const std::string& title) {
        if (s.is_array()) {
            for (json& item : s) RewriteEnums(item, title);
            return;
        }
        if (!s.is_object()) return;
        if (auto one = s.find("oneOf"); one != s.end() && one->is_array() && one->size() == 2 &&
                                        (*one)[0].contains("enum") &&
                                        (*one)[1] == json{{"type", "integer"}}) {
            if (const EnumInfo* e = EnumWithNames((*one)[0]["enum"])) {
                s.erase("oneOf");
                s.update(EnumSchema(*e, title));
                return;
            }
        }
        for (auto& [key, value] : s.items()) RewriteEnums(value, title);
    }

    json FieldSchema(const std::string& typeName, const FieldInfo& f, const json& defaults) {
        json s = json::parse(f.schema(), nullptr, false);
        if (s.is_discarded() || !s.is_object()) s = json::object();
        const std::string title = typeName + "." + f.name;
        s["title"] = title;
        RewriteEnums(s, title);
        if (!f.doc.empty()) s["description"] = f.doc;
        if (defaults.is_object())
            if (auto d = defaults.find(f.name); d != defaults.end() && !d->is_null())
                s["default"] = *d;
        if (IsUnread(f)) s["deprecated"] = true;
        return s;
    }

    // The settable fields of `t` and its bases, by name: run-time state is left out.
    json Fields(const TypeInfo& t) {
        const json defaults = json::parse(t.DefaultsJson(), nullptr, false);
        json props = json::object();
        for (const TypeInfo* b = &t; b; b = b->base)
            for (const FieldInfo& f : b->fields) {
                if (props.contains(f.name) || f.role == FieldRole::State) continue;
                props[f.name] = FieldSchema(t.name, f, defaults);
            }
        return props;
    }

    json ObjectDef(const TypeInfo& t, json props) {
        json out = {{"title", t.name},
                    {"type", "object"},
                    {"properties", std::move(props)},
                    {"additionalProperties", false}};
        if (!t.doc.empty()) out["description"] = t.doc;
        return out;
    }

    json ComponentDef(const TypeInfo& t) {
        json props = Fields(t);
        props["component"] = {{"const", t.name}};
        if (t.IsA(Registry::Instance().Find("Behaviour")))
            props["enabled"] = {{"title", t.name + ".enabled"},
                                {"type", "boolean"},
                                {"default", true},
                                {"description", "false: the behaviour starts switched off"}};
        json out = ObjectDef(t, std::move(props));
        out["required"] = {"component"};
        if (t.name == "EventSetting") SplitByStepKind(out);
        return out;
    }

    // A step offers the fields its kind reads: one branch per `type` (an absent type is the
    // default, Dialogue), each closed to the fields that kind reads.
    void SplitByStepKind(json& def) {
        const EnumInfo* kinds = nullptr;
        for (const auto& e : Registry::Instance().enums())
            if (e->name == "ParametersType") kinds = e.get();
        if (!kinds || kinds->values.empty()) return;
        json all = std::move(def["properties"]);
        json base = json::object();
        for (const char* shared : {"component", "enabled"})
            if (all.contains(shared)) base[shared] = all[shared];
        for (std::string_view name : StepCommonFields())
            if (all.contains(name)) base[std::string(name)] = all[std::string(name)];
        json branches = json::array();
        for (const auto& [kind, value] : kinds->values) {
            const StepKindFields* reads = FindStepKind(kind);
            if (!reads) continue;  // a kind without a list is left open
            json props = json::object();
            for (const auto& [name, schema] : base.items()) props[name] = true;
            for (std::string_view name : reads->fields)
                if (all.contains(name)) props[std::string(name)] = all[std::string(name)];
            json selector = {{"properties", {{"type", {{"enum", json::array({kind, value})}}}}}};
            if (value != kinds->values.front().second) selector["required"] = {"type"};
            branches.push_back({{"if", std::move(selector)},
                                {"then",
                                 {{"title", "EventSetting (" + kind + ")"},
                                  {"properties", std::move(props)},
                                  {"additionalProperties", false}}}});
        }
        def["properties"] = std::move(base);
        def.erase("additionalProperties");
        def["allOf"] = std::move(branches);
    }

    json AssetDef(const TypeInfo& t) {
        json props = Fields(t);
        props["asset"] = {{"const", t.name}};
        props["name"] = {{"type", "string"}, {"description", "the asset's name (default: its id)"}};
        json out = ObjectDef(t, std::move(props));
        out["required"] = {"asset"};
        return out;
    }

    // { "<key>": one of names } plus a branch per name to its definition.
    static json Selector(const char* key,
                         const std::vector<std::pair<std::string, std::string>>& namesAndDefs) {
        json names = json::array(), branches = json::array();
        for (const auto& [name, def] : namesAndDefs) {
            names.push_back(name);
            json selector = {{"properties", {{key, {{"const", name}}}}}, {"required", {key}}};
            branches.push_back(
                {{"if", std::move(selector)}, {"then", {{"$ref", "#/$defs/" + def}}}});
        }
        return {{"type", "object"},
                {"required", {key}},
                {"properties", {{key, {{"title", key}, {"type", "string"}, {"enum", names}}}}},
                {"allOf", branches}};
    }
};

// A default read from a default-constructed object holds every field, run-time state included;
// what the schema does not offer is taken out, so that each default is a value an author may
// write. Records are looked up by their $ref.
void FitDefault(json& value, const json& schema, const json& defs) {
    if (auto ref = schema.find("$ref"); ref != schema.end() && ref->is_string()) {
        const std::string prefix = "#/$defs/";
        std::string name = ref->get<std::string>().substr(prefix.size());
        if (auto def = defs.find(name); def != defs.end()) FitDefault(value, *def, defs);
    }
    if (value.is_object())
        if (auto props = schema.find("properties"); props != schema.end()) {
            for (auto it = value.begin(); it != value.end();) {
                auto field = props->find(it.key());
                if (field == props->end()) {
                    it = value.erase(it);
                    continue;
                }
                FitDefault(it.value(), *field, defs);
                ++it;
            }
        }
    if (value.is_array())
        if (auto items = schema.find("items"); items != schema.end())
            for (json& item : value) FitDefault(item, *items, defs);
}

void FitDefaults(json& defs) {
    for (auto& [name, def] : defs.items()) {
        auto props = def.find("properties");
        if (props == def.end()) continue;
        for (auto& [field, schema] : props->items())
            if (schema.is_object() && schema.contains("default"))
                FitDefault(schema["default"], schema, defs);
    }
}

json SceneEventSchema() {
    return {
        {"type", "array"},
        {"items",
         {{"type", "object"},
          {"properties",
           {{"target",
             {{"type", "object"},
              {"properties", {{"ref", {{"type", "string"}}}, {"component", {{"type", "string"}}}}},
              {"required", {"ref"}},
              {"additionalProperties", false}}},
            {"call", {{"type", "string"}}},
            {"arg", {{"type", {"boolean", "number", "string", "object", "null"}}}}}},
          {"required", {"target", "call"}},
          {"additionalProperties", false}}}};
}

json ObjectSchema() {
    json vec3 = {
        {"type", "array"}, {"items", {{"type", "number"}}}, {"minItems", 3}, {"maxItems", 3}};
    return {
        {"type", "object"},
        {"properties",
         {{"id", {{"type", "string"}, {"description", "unique in the file; default: the name"}}},
          {"name", {{"type", "string"}}},
          {"template",
           {{"type", "string"},
            {"description", "a copy of this template, with this entry's keys on top"}}},
          {"tag", {{"type", "string"}, {"default", "Untagged"}}},
          {"layer", {{"type", "integer"}, {"minimum", 0}, {"maximum", 31}, {"default", 0}}},
          {"active", {{"type", "boolean"}, {"default", true}}},
          {"position", vec3},
          {"rotation", vec3},
          {"scale", vec3},
          {"components", {{"type", "array"}, {"items", {{"$ref", "#/$defs/Component"}}}}},
          {"children", {{"type", "array"}, {"items", {{"$ref", "#/$defs/Object"}}}}}}},
        {"additionalProperties", false}};
}

}  // namespace

std::string SceneSchema() {
    using nlohmann::json;
    RegisterAllTypes();
    SchemaBuilder b;
    std::vector<std::pair<std::string, std::string>> components, assets;
    for (const auto& t : Registry::Instance().types()) {
        if (t->name.empty()) continue;
        switch (t->category) {
            case TypeInfo::Category::Component:
                if (!t->createComponent && t->name != "Transform") continue;
                b.defs[t->name] = b.ComponentDef(*t);
                components.emplace_back(t->name, t->name);
                break;
            case TypeInfo::Category::Asset:
                if (!t->createAsset) continue;
                b.defs["asset:" + t->name] = b.AssetDef(*t);
                assets.emplace_back(t->name, "asset:" + t->name);
                break;
            case TypeInfo::Category::Record:
                b.defs[t->name] = b.ObjectDef(*t, b.Fields(*t));
                break;
        }
    }
    b.defs["Component"] = SchemaBuilder::Selector("component", components);
    b.defs["Asset"] = SchemaBuilder::Selector("asset", assets);
    b.defs["SceneEvent"] = SceneEventSchema();
    b.defs["Object"] = ObjectSchema();
    FitDefaults(b.defs);
    json schema = {
        {"$schema", "https://json-schema.org/draft/2020-12/schema"},
        {"title", "storygame scene file"},
        {"type", "object"},
        {"properties",
         {{"$schema",
           {{"type", "string"},
            {"description", "the schema this file follows, for editors; the game ignores it"}}},
          {"name",
           {{"type", "string"}, {"description", "the scene's name; default: the file name"}}},
          {"objects", {{"type", "array"}, {"items", {{"$ref", "#/$defs/Object"}}}}},
          {"templates",
           {{"type", "object"}, {"additionalProperties", {{"$ref", "#/$defs/Object"}}}}},
          {"assets", {{"type", "object"}, {"additionalProperties", {{"$ref", "#/$defs/Asset"}}}}}}},
        {"additionalProperties", false},
        {"$defs", std::move(b.defs)}};
    // Top-level blocks the modules read ("render").
    for (const auto& module : Registry::Instance().modules())
        for (const auto& [key, record] : module->sceneBlockRecords)
            schema["properties"][key] =
                record.empty() ? json{{"type", "object"}} : json{{"$ref", "#/$defs/" + record}};
    return schema.dump(2) + "\n";
}

CLI::App* AddSchemaCommand(CLI::App& root, int& exitCode) {
    CLI::App* schema = root.add_subcommand(
        "schema", "Print the JSON Schema of scene, template and asset files (for editors)");
    schema->callback([&exitCode] {
        std::string text = SceneSchema();
        std::fwrite(text.data(), 1, text.size(), stdout);
        exitCode = 0;
    });
    return schema;
}

}  // namespace sg

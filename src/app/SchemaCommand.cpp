#include <CLI/CLI.hpp>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "app/Commands.h"
#include "app/Registration.h"
#include "platform/core/Reflection.h"

namespace sg {

namespace {

nlohmann::json TypeSchema(const TypeInfo& t, bool component) {
    // Defaults come from a default-constructed object, so they are written once: in the class.
    const nlohmann::json defaults = nlohmann::json::parse(t.DefaultsJson(), nullptr, false);
    nlohmann::json props = nlohmann::json::object();
    if (component) props["component"] = {{"const", t.name}};
    for (const TypeInfo* b = &t; b; b = b->base) {
        for (const FieldInfo& f : b->fields) {
            if (props.contains(f.name)) continue;
            nlohmann::json s = nlohmann::json::parse(f.schema(), nullptr, false);
            if (s.is_discarded()) s = nlohmann::json::object();
            if (!f.doc.empty()) s["description"] = f.doc;
            if (defaults.is_object())
                if (auto d = defaults.find(f.name); d != defaults.end() && !d->is_null())
                    s["default"] = *d;
            props[f.name] = std::move(s);
        }
    }
    if (component && t.IsA(Registry::Instance().Find("Behaviour")))
        props["enabled"] = {{"type", "boolean"}};
    nlohmann::json out = {
        {"type", "object"}, {"properties", props}, {"additionalProperties", false}};
    if (component) out["required"] = {"component"};
    if (!t.doc.empty()) out["description"] = t.doc;
    return out;
}

}  // namespace

std::string SceneSchema() {
    RegisterAllTypes();
    using nlohmann::json;
    json defs = json::object();
    json components = json::array();
    json assets = json::array();
    for (const auto& t : Registry::Instance().types()) {
        if (t->name.empty()) continue;
        switch (t->category) {
            case TypeInfo::Category::Component:
                if (!t->createComponent && t->name != "Transform") continue;
                defs[t->name] = TypeSchema(*t, true);
                components.push_back({{"$ref", "#/$defs/" + t->name}});
                break;
            case TypeInfo::Category::Asset: {
                json s = TypeSchema(*t, false);
                s["properties"]["asset"] = {{"const", t->name}};
                s["properties"]["name"] = {{"type", "string"}};
                s["required"] = {"asset"};
                defs["asset:" + t->name] = std::move(s);
                assets.push_back({{"$ref", "#/$defs/asset:" + t->name}});
                break;
            }
            case TypeInfo::Category::Record:
                defs[t->name] = TypeSchema(*t, false);
                break;
        }
    }
    json vec3 = {
        {"type", "array"}, {"items", {{"type", "number"}}}, {"minItems", 3}, {"maxItems", 3}};
    defs["Component"] = {{"oneOf", components}};
    defs["Asset"] = {{"oneOf", assets}};
    defs["SceneEvent"] = {
        {"type", "array"},
        {"items",
         {{"type", "object"},
          {"properties",
           {{"target",
             {{"type", "object"},
              {"properties", {{"ref", {{"type", "string"}}}, {"component", {{"type", "string"}}}}},
              {"required", {"ref"}}}},
            {"call", {{"type", "string"}}},
            {"arg", {{"type", {"boolean", "number", "string", "object", "null"}}}}}},
          {"required", {"target", "call"}}}}};
    defs["Object"] = {
        {"type", "object"},
        {"properties",
         {{"id", {{"type", "string"}}},
          {"name", {{"type", "string"}}},
          {"template", {{"type", "string"}}},
          {"tag", {{"type", "string"}}},
          {"layer", {{"type", "integer"}, {"minimum", 0}, {"maximum", 31}}},
          {"active", {{"type", "boolean"}}},
          {"position", vec3},
          {"rotation", vec3},
          {"scale", vec3},
          {"components", {{"type", "array"}, {"items", {{"$ref", "#/$defs/Component"}}}}},
          {"children", {{"type", "array"}, {"items", {{"$ref", "#/$defs/Object"}}}}}}},
        {"additionalProperties", false}};
    json schema = {
        {"$schema", "https://json-schema.org/draft/2020-12/schema"},
        {"title", "storygame scene file"},
        {"type", "object"},
        {"properties",
         {{"name", {{"type", "string"}}},
          {"objects", {{"type", "array"}, {"items", {{"$ref", "#/$defs/Object"}}}}},
          {"templates",
           {{"type", "object"}, {"additionalProperties", {{"$ref", "#/$defs/Object"}}}}},
          {"assets", {{"type", "object"}, {"additionalProperties", {{"$ref", "#/$defs/Asset"}}}}}}},
        {"additionalProperties", false},
        {"$defs", defs}};
    // Top-level blocks the modules read ("render").
    for (const auto& module : Registry::Instance().modules())
        for (const auto& [key, record] : module->sceneBlockRecords)
            schema["properties"][key] =
                record.empty() ? json{{"type", "object"}} : json{{"$ref", "#/$defs/" + record}};
    return schema.dump(2) + "\n";
}

CLI::App* AddSchemaCommand(CLI::App& root, int& exitCode) {
    CLI::App* schema = root.add_subcommand("schema", "Print the JSON Schema of the scene format");
    schema->callback([&exitCode] {
        std::string text = SceneSchema();
        std::fwrite(text.data(), 1, text.size(), stdout);
        exitCode = 0;
    });
    return schema;
}

}  // namespace sg

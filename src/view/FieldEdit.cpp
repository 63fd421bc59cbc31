/*
 * Finds a component's registered field by name, turns its value into JSON text and sets it from
 * such text. FindField supplies the field together with the type that declares it, and the other
 * functions need that pair to cast the component. Problems met while setting come back as text
 * gathered by a small read context.
 */
#include "view/FieldEdit.h"

#include "platform/core/Reflection.h"
#include "platform/json/Json.h"

namespace sg::view {

namespace {

// Collects what a field's reader reports.
class EditContext : public ReadContext {
public:
    // Joins messages, so a reader that reports "a" and then "b" yields "a; b".
    void Error(const json::Node&, const std::string& message) override {
        if (!error.empty()) error += "; ";
        error += message;
    }
    // SetFieldJson turns away every kind but plain values before reading, so asset, template and
    // reference requests get empty answers here.
    std::shared_ptr<Asset> FindAsset(const json::Node&, std::string_view) override {
        return nullptr;
    }
    std::shared_ptr<Template> FindTemplate(const json::Node&, std::string_view) override {
        return nullptr;
    }
    void DeferRef(const json::Node&, std::string,
                  std::function<std::string(GameObject&)>) override {}
    std::string error;
};

}  // namespace

bool IsPlainField(const FieldInfo& f) {
    switch (f.kind) {
        case FieldKind::Bool:
        case FieldKind::Int:
        case FieldKind::Float:
        case FieldKind::String:
        case FieldKind::Enum:
        case FieldKind::Vector2:
        case FieldKind::Vector3:
        case FieldKind::Vector4:
        case FieldKind::Quaternion:
        case FieldKind::Color:
            // A plain kind still needs a reader, since SetFieldJson calls it without a further
            // check.
            return f.read != nullptr;
        default:
            return false;
    }
}

std::string FieldJson(const TypeInfo& owner, const FieldInfo& f, Component& c) {
    if (!f.write || !owner.castComponent) return "";
    return f.write(owner.castComponent(&c));
}

std::string SetFieldJson(const TypeInfo& owner, const FieldInfo& f, Component& c,
                         const std::string& text) {
    if (!IsPlainField(f) || !owner.castComponent) return "the field is not a plain value";
    json::Document doc;
    json::ParseError error;
    // Malformed text returns here, before the component is touched.
    if (!json::Document::Parse(text, "inspector", doc, error)) return error.message;
    EditContext ctx;
    f.read(owner.castComponent(&c), doc.root(), ctx);
    return ctx.error;
}

const FieldInfo* FindField(const Component& c, const std::string& name, const TypeInfo** owner) {
    // Starts at the component's own type and climbs, so a derived type's field hides a base field
    // of the same name.
    for (const TypeInfo* t = c.typeInfo(); t; t = t->base)
        for (const FieldInfo& f : t->fields)
            if (f.name == name) {
                if (owner) *owner = t;
                return &f;
            }
    return nullptr;
}

}  // namespace sg::view

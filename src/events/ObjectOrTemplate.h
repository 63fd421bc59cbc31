#pragma once
// What a spawn copies: a scene object ({ "ref": id }) or a template ({ "template": id }).
// Scene fields of this kind accept either form; null leaves them empty.
#include <string>

#include "platform/core/Behaviour.h"

namespace sg {

struct ObjectOrTemplate {
    Ref<GameObject> object;
    AssetRef<Template> prefab;

    bool present() const { return object.Get() != nullptr || prefab != nullptr; }
    // A copy at the given world placement, or null when empty.
    GameObject* Spawn(const Vector3& position, const Quaternion& rotation) const;
};

template <>
struct Codec<ObjectOrTemplate> {
    static constexpr FieldKind kind = FieldKind::TemplateRef;
    static std::string Detail() { return "GameObject or Template"; }
    static void Read(ObjectOrTemplate& v, const json::Node& n, ReadContext& ctx) {
        v.object = nullptr;
        v.prefab = nullptr;
        if (n.IsNull()) return;
        if (n.IsObject() && n.Find("template"))
            return Codec<AssetRef<Template>>::Read(v.prefab, n, ctx);
        Codec<Ref<GameObject>>::Read(v.object, n, ctx);
    }
    static std::string Schema() {
        return R"({"oneOf":[{"type":"null"},)"
               R"({"type":"object","properties":{"ref":{"type":"string"}},"required":["ref"]},)"
               R"({"type":"object","properties":{"template":{"type":"string"}},"required":["template"]}]})";
    }
};

}  // namespace sg

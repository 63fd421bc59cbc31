// The JSON text of reference fields (see ReflectionCodecs.h): objects by their path, which is
// what a reader of the state dump can find again, assets and templates by their id.
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace sg::detail {

std::string RefText(const Object* target) {
    if (!target) return "null";
    if (auto* go = dynamic_cast<const GameObject*>(target))
        return "{\"ref\": " + QuotedText(go->Path()) + "}";
    auto* c = dynamic_cast<const Component*>(target);
    if (!c) return "null";
    std::string out = "{\"ref\": " + QuotedText(c->gameObject().Path());
    // A transform field is written as its object, as a scene file writes it.
    if (!dynamic_cast<const Transform*>(c)) out += ", \"component\": " + QuotedText(c->TypeName());
    return out + "}";
}

std::string AssetText(const Asset* asset) {
    // An asset made at run time has no id to name it by.
    if (!asset || asset->id.empty()) return "null";
    return "{\"asset\": " + QuotedText(asset->id) + "}";
}

std::string TemplateText(const Template* t) {
    if (!t || t->id.empty()) return "null";
    return "{\"template\": " + QuotedText(t->id) + "}";
}

std::string SceneEventText(const SceneEvent& event) {
    std::string out = "[";
    for (const SceneEventCall& call : event.calls) {
        if (out.size() > 1) out += ", ";
        out +=
            "{\"target\": " + RefText(call.target.Get()) + ", \"call\": " + QuotedText(call.call);
        switch (call.arg.kind) {
            case Value::Kind::None:
                break;
            case Value::Kind::Bool:
                out += std::string(", \"arg\": ") + (call.arg.b ? "true" : "false");
                break;
            case Value::Kind::Int:
                out += ", \"arg\": " + std::to_string(call.arg.i);
                break;
            case Value::Kind::Float:
                out += ", \"arg\": " + NumberText(call.arg.f);
                break;
            case Value::Kind::String:
                out += ", \"arg\": " + QuotedText(call.arg.s);
                break;
            case Value::Kind::Object:
                out += ", \"arg\": " + RefText(call.arg.object.Get());
                break;
        }
        out += "}";
    }
    return out + "]";
}

}  // namespace sg::detail

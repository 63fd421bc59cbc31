// Lint's checks of values: enumeration numbers outside their enumeration, and the settings the
// platform refuses when the scene runs (shapes it leaves out of physics, lights, cameras and
// sounds it keeps at their last good value).
#include <cmath>

#include "app/LintChecks.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/Light.h"
#include "platform/ui/Slider.h"

namespace sg::lint {

namespace {

// A field names its enumeration by text, so the lookup compares names and not C++ types. The
// registry keeps ownership of the result; null means that no enumeration of that name is
// registered.
const EnumInfo* EnumNamed(const std::string& name) {
    for (const auto& e : Registry::Instance().enums())
        if (e->name == name) return e.get();
    return nullptr;
}

// Lists the allowed values for the error text: values 0 and 1 named A and B give "0 A, 1 B".
std::string ValuesText(const EnumInfo& e) {
    std::string out;
    for (const auto& [name, value] : e.values)
        out += (out.empty() ? "" : ", ") + std::to_string(value) + " " + name;
    return out;
}

// A number written for an enumeration: the loader takes any number, the behaviours then meet
// a value no case handles.
struct EnumVisit {
    // What stays the same through the recursion of CheckEnums. `o` and `c` are either both set,
    // for a component, or both null, for a scene block, which is then described by `context`.
    const SceneCheck& check;
    const ModelObject* o;
    const ModelComponent* c;
    // Must be the document that the visited nodes were parsed from, because their offsets are
    // turned into file positions through it.
    const json::Document& doc;
    std::string context;  // for values outside components (the scene's blocks)
};

// Walks the JSON beside the type's field list and calls itself for nested records. `prefix`
// carries the path so far, so field `b` in the second record of list `a` is reported as "a[1].b".
void CheckEnums(const EnumVisit& v, const TypeInfo* type, const json::Node& node,
                const std::string& prefix) {
    for (const json::Member& m : node.Members()) {
        const FieldInfo* f = FindField(type, m.key, nullptr);
        // A key that is no field of the type has no enumeration to compare with, so it is passed
        // over.
        if (!f) continue;
        std::string label = prefix + std::string(m.key);
        // A field of a record type may hold a single record or a list of them, and both are
        // entered. The field has no number of its own, so the loop then goes on to the next key.
        if (const TypeInfo* record = RecordTypeOf(*f)) {
            if (m.value.IsObject()) CheckEnums(v, record, m.value, label + ".");
            size_t i = 0;
            for (const json::Node& item : m.value.Items())
                CheckEnums(v, record, item, label + "[" + std::to_string(i++) + "].");
            continue;
        }
        // Only whole numbers are compared; a value written in another form is not judged here.
        if (f->kind != FieldKind::Enum || !m.value.IsInteger()) continue;
        const EnumInfo* e = EnumNamed(f->detail);
        if (!e) continue;
        int64_t number = m.value.AsInt64();
        bool known = false;
        // All entries are compared because the values need not be consecutive or sorted. Two names
        // for one value do no harm.
        for (const auto& [name, value] : e->values) known = known || value == number;
        if (known) continue;
        std::string message =
            std::to_string(number) + " is not a value of " + e->name + " (" + ValuesText(*e) + ")";
        // A component's finding names the object, the component and the field. The object's full
        // path needs the live object; if there is none, the name from the model has to do.
        if (v.o && v.c) {
            std::string where = v.doc.Where(m.value.offset());
            std::string path = v.o->object ? v.o->object->Path() : v.o->name;
            v.check.Add(Severity::Error, where,
                        "object '" + path + "', component " + v.c->type->name + ", field '" +
                            label + "': " + message);
        } else {
            v.check.Add(Severity::Error, v.doc.Where(m.value.offset()),
                        v.context + ", field '" + label + "': " + message);
        }
    }
}

// The test for finite values matters for infinity, which would pass `>= 0`. NaN fails both tests,
// and 0 is accepted.
bool NonNegative(float v) { return std::isfinite(v) && v >= 0; }

// "%g" keeps the text short: 0.5 prints as "0.5" where std::to_string would give "0.500000". It
// also prints NaN and infinity as words, which the refused values may be.
std::string Number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

// One refused setting: the field, its value and the rule it breaks.
struct Refusal {
    const char* field;
    float value;
    // Worked out by the caller when the list is built, since the rules differ in their bounds and
    // may compare two fields.
    bool ok;
    // Completes the sentence after "is not", as in "intensity -1 is not 0 or more", so it has to
    // be worded to fit there.
    const char* rule;
};

// Each broken rule gives its own error, so one component can have several. `consequence` is shared
// by the whole list and must hold for every entry in it.
void CheckRefused(const SceneCheck& check, const ModelObject& o, const ModelComponent& c,
                  std::initializer_list<Refusal> list, const char* consequence) {
    for (const Refusal& r : list)
        if (!r.ok)
            check.Add(Severity::Error, o, c, r.field,
                      std::string(r.field) + " " + Number(r.value) + " is not " + r.rule + "; " +
                          consequence);
}

// Tests the loaded values, so a default that was never written in the scene is checked too. The
// casts are tried in turn and the first match ends the check; a component of none of these types,
// or a null one, gives no finding.
void CheckSettings(const SceneCheck& check, const ModelObject& o, const ModelComponent& c) {
    Component* comp = c.component;
    if (auto* collider = dynamic_cast<Collider*>(comp)) {
        ColliderShape shape;
        // The collider's own shape builder is the judge, so lint and physics can't disagree on the
        // rule. The world scale is passed in, which means that a parent's scale can make a shape
        // fail. The built shape itself is not used.
        std::string problem = collider->BuildShape(collider->transform().lossyScale(), shape);
        if (problem.empty()) return;
        const char* field = "";
        // The problem text doesn't say which field is to blame, so the finding points to the first
        // of these that the scene wrote. With both "radius" and "height" written it is "radius";
        // with none, the field stays empty.
        for (const char* f : {"size", "radius", "height", "direction"})
            if (SceneModel::FieldNode(c, f)) {
                field = f;
                break;
            }
        check.Add(Severity::Error, o, c, field, problem);
        return;
    }
    if (auto* light = dynamic_cast<Light*>(comp)) {
        const Color& k = light->color;
        // The four channels share one finding. There is no upper bound, so a channel of 1.5
        // passes.
        bool colorOk = std::isfinite(k.r) && std::isfinite(k.g) && std::isfinite(k.b) &&
                       std::isfinite(k.a) && k.r >= 0 && k.g >= 0 && k.b >= 0 && k.a >= 0;
        if (!colorOk)
            check.Add(Severity::Error, o, c, "color",
                      "a light colour has no negative channel; the light keeps its last colour");
        // The bounds differ on purpose between the fields: a shadow strength of exactly 0 or 1
        // passes, while a spot angle of exactly 0 or 180 is refused.
        CheckRefused(
            check, o, c,
            {{"intensity", light->intensity, NonNegative(light->intensity), "0 or more"},
             {"bounceIntensity", light->bounceIntensity, NonNegative(light->bounceIntensity),
              "0 or more"},
             {"shadowStrength", light->shadowStrength,
              NonNegative(light->shadowStrength) && light->shadowStrength <= 1, "from 0 to 1"},
             {"range", light->range, NonNegative(light->range), "0 or more"},
             {"spotAngle", light->spotAngle,
              std::isfinite(light->spotAngle) && light->spotAngle > 0 && light->spotAngle < 180,
              "between 0 and 180 degrees"}},
            "the light keeps its last good value");
        return;
    }
    if (auto* camera = dynamic_cast<Camera*>(comp)) {
        // The far plane is compared with the near one, not with a fixed number: near 0.3 and far
        // 0.3 is refused. A wrong near plane can thus bring a second error for the far plane.
        CheckRefused(
            check, o, c,
            {{"fieldOfView", camera->fieldOfView,
              std::isfinite(camera->fieldOfView) && camera->fieldOfView > 0 &&
                  camera->fieldOfView < 180,
              "between 0 and 180 degrees"},
             {"nearClipPlane", camera->nearClipPlane,
              std::isfinite(camera->nearClipPlane) && camera->nearClipPlane > 0, "above 0"},
             {"farClipPlane", camera->farClipPlane,
              std::isfinite(camera->farClipPlane) && camera->farClipPlane > camera->nearClipPlane,
              "beyond the near clip plane"}},
            "the camera keeps its last good value");
        return;
    }
    // A mass of 0 is refused, unlike most settings above that accept 0.
    if (auto* body = dynamic_cast<Rigidbody*>(comp)) {
        CheckRefused(check, o, c,
                     {{"mass", body->mass, std::isfinite(body->mass) && body->mass > 0, "above 0"}},
                     "forces act as on a mass of 1");
        return;
    }
    // A pitch of 0 passes; negative and non-finite values are refused.
    if (auto* source = dynamic_cast<AudioSource*>(comp)) {
        CheckRefused(check, o, c,
                     {{"pitch", source->pitch, NonNegative(source->pitch), "0 or more"}},
                     "the source keeps its last good pitch");
        return;
    }
    // Equal bounds pass. The comparison is false when either bound is NaN, so that is reported as
    // well.
    if (auto* slider = dynamic_cast<Slider*>(comp)) {
        CheckRefused(check, o, c,
                     {{"maxValue", slider->maxValue, slider->maxValue >= slider->minValue,
                       "at least minValue"}},
                     "every value reads as minValue");
        return;
    }
}

}  // namespace

// Enumerations are checked on the JSON and settings on the loaded component. Either can be missing
// for a record, so the two conditions are tested separately and one check can run without the
// other.
void CheckValues(SceneCheck& check) {
    for (const ModelObject& o : check.model.objects())
        for (const ModelComponent& c : o.components) {
            if (c.node && c.doc) CheckEnums({check, &o, &c, *c.doc, ""}, c.type, *c.node, "");
            if (c.component) CheckSettings(check, o, c);
        }
    // The scene's own blocks ("render") are records of their modules.
    const json::Node& root = check.model.doc().root();
    for (const auto& module : Registry::Instance().modules())
        for (const auto& [key, recordName] : module->sceneBlockRecords) {
            const json::Node* block = root.Find(key);
            // A block that the scene doesn't have, or whose record type is not registered, is
            // skipped without a finding.
            const TypeInfo* record = Registry::Instance().Find(recordName);
            if (block && record)
                CheckEnums(
                    {check, nullptr, nullptr, check.model.doc(), "scene block '" + key + "'"},
                    record, *block, "");
        }
}

}  // namespace sg::lint

// Lint's checks of story events: every step against the event it belongs to (step and variable
// indices, the scene a ChangeScene opens, who receives its messages), the fields a step's kind
// does not read, and steps on an object without an EventActivator.
#include <algorithm>
#include <iterator>

#include "app/LintChecks.h"
#include "app/SchemaSteps.h"
#include "events/EventActivator.h"
#include "events/EventSetting.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sg::lint {

namespace {

using P = ParametersType;

// Falls back to the decimal number when the enumeration is not registered or has no name for the
// value, so a finding's text is never blank where the kind belongs. Reads also looks a kind up in
// the schema's table by this text.
std::string KindName(P kind) {
    const EnumInfo* e = Registry::Instance().FindEnum(typeid(ParametersType));
    std::string name = e ? e->NameOf(static_cast<int>(kind)) : "";
    return name.empty() ? std::to_string(static_cast<int>(kind)) : name;
}

// The fields each kind reads come from the schema's table (one table serves both); the component
// record's own keys are read whatever the kind.
bool Reads(P kind, std::string_view field) {
    if (field == "enabled" || field == "component") return true;
    const auto& common = StepCommonFields();
    if (std::find(common.begin(), common.end(), field) != common.end()) return true;
    const StepKindFields* k = FindStepKind(KindName(kind));
    if (!k) return true;  // an unknown kind: the enumeration check reports it
    return std::find(k->fields.begin(), k->fields.end(), field) != k->fields.end();
}

// The kinds that find their object through `target`, or the player with `targetIsPlayer`.
bool ResolvesTarget(P kind) {
    constexpr P kinds[] = {P::MoveObject,
                           P::MoveObjectTowards,
                           P::EnableObject,
                           P::DisableObject,
                           P::DeleteObject,
                           P::PlayLegacyAnimation,
                           P::PlayAnimatorAnimation,
                           P::SetObjectLocation,
                           P::SetObjectRotation,
                           P::SetObjectAtObjectPosition,
                           P::LookAtTarget,
                           P::StopMovingAndLooking};
    return std::find(std::begin(kinds), std::end(kinds), kind) != std::end(kinds);
}

// The object the step acts on, when the scene names it (not the player).
GameObject* TargetObject(const EventSetting& s) {
    // `targetIsPlayer` counts only for the kinds listed in ResolvesTarget; for the others `target`
    // is used even when the flag is set. A null result therefore means either the player or a
    // target that is not set, and callers can't tell the two apart.
    if (s.targetIsPlayer && ResolvesTarget(s.type)) return nullptr;
    Transform* t = s.target.Get();
    return t ? &t->gameObject() : nullptr;
}

// The types are looked up by name at run time, so this code needs none of their headers. The name
// must match the registered one exactly.
const TypeInfo* TypeOf(const char* name) { return Registry::Instance().Find(name); }

// Bundles one step with the records a finding needs, so that the checks below pass only a field
// and a text. Except for the count and the label it holds references: it must not outlive the pass
// of the loop in CheckSteps that builds it.
struct StepContext {
    SceneCheck& check;
    const ModelObject& o;
    const ModelComponent& c;
    const EventSetting& step;
    int count;  // steps on the object
    // Names the step within its event and is handed on with each finding, because one object
    // usually carries several components of this type.
    std::string label;

    void Add(Severity s, std::string_view field, const std::string& message) const {
        check.Add(s, o, c, field, message, label);
    }
    void StepIndex(std::string_view field, int index) const {
        // With 3 steps the indices 0, 1 and 2 pass, while -1 and 3 are reported with the range "0
        // to 2".
        if (index >= 0 && index < count) return;
        Add(Severity::Error, field,
            "the event has no step " + std::to_string(index) + " (its steps are 0 to " +
                std::to_string(count - 1) + ")");
    }
    void VariableIndex(std::string_view field, int index) const {
        // The test and the printed range come from the same event variable definitions as the
        // events use, so no limit is repeated here.
        if (IsEventVariableIndex(index)) return;
        Add(Severity::Error, field,
            "event variable " + std::to_string(index) + " does not exist (the variables are 0 to " +
                std::to_string(kEventVariableCount - 1) + ")");
    }
    void MessageTo(std::string_view field, const std::string& message, GameObject* receiver,
                   const std::string& who) const {
        // An empty text means that nothing is sent, so there is nothing to check. A kind for which
        // an empty message is itself a finding must report it before calling this, as SendMessage
        // does.
        if (message.empty()) return;
        // A null list of types stands for an unknown receiver, which differs from an empty list:
        // that one says the receiver is known and has no types.
        if (!receiver) return check.CheckMessage(message, nullptr, "", o, c, field, label);
        auto types = check.ReceiversOf(*receiver);
        check.CheckMessage(message, &types, who, o, c, field, label);
    }
};

// Works out, for each kind that sends a message, which object receives it, since the receiver
// decides which types may handle the name. Kinds not listed here send nothing that is checked.
void CheckMessages(const StepContext& s) {
    const EventSetting& step = s.step;
    // Safe to dereference only because CheckSteps skips model objects without a live object before
    // it builds the context.
    GameObject& self = *s.o.object;
    switch (step.type) {
        case P::SendMessage: {
            if (step.msgString.empty()) {
                s.Add(Severity::Warning, "msgString", "the step sends no message");
                return;
            }
            // Without a target the step's own object receives the message, so the check always has
            // a real receiver here and never takes the branch for an unknown one.
            GameObject* to = step.target ? &step.target->gameObject() : &self;
            s.MessageTo("msgString", step.msgString, to, "'" + to->Path() + "'");
            return;
        }
        // Both outcomes report to the step's own object. Either message may be left empty, and
        // MessageTo then skips it.
        case P::ConditionCheck:
            s.MessageTo("msgString", step.msgString, &self, "its own object");
            s.MessageTo("msgString2", step.msgString2, &self, "its own object");
            return;
        case P::MoveObject:
        case P::MoveObjectTowards: {
            // Null when the player is the target, and also when no target is set; the message is
            // then checked without a list of receiving types.
            GameObject* to = TargetObject(step);
            // The mover on the target sends it on arrival; with the player as target, any type.
            s.MessageTo("msgString", step.msgString, to,
                        to ? "'" + to->Path() + "'" : std::string());
            return;
        }
        case P::SpawnPrefab:
        case P::SpawnPrefabAtObject: {
            if (step.msgString.empty()) return;
            // The thing to spawn is either an object in the scene, whose live components can be
            // asked, or a template, which exists only as JSON. The live object is tried first
            // because it needs no lookup.
            if (GameObject* original = step.objectVar.object.Get())
                return s.MessageTo("msgString", step.msgString, original,
                                   "the copy of '" + original->Path() + "'");
            // The template's id is read from the scene's JSON, not from the step object. If the
            // field, the id or the template can't be found, this check ends without a finding, as
            // there is no receiver to compare with.
            const json::Node* node = SceneModel::FieldNode(s.c, "objectVar");
            const json::Node* id = node && node->IsObject() ? node->Find("template") : nullptr;
            TemplateSource t;
            if (!id || !id->IsString() || !s.check.model.FindTemplate(s.c, id->AsString(), t))
                return;
            // Collects the types from the template's own component records. Names the registry
            // doesn't know are left out, and a template without components gives an empty list,
            // not a null one.
            std::vector<const TypeInfo*> types;
            if (const json::Node* comps = t.node->Find("components"))
                for (const json::Node& comp : comps->Items())
                    if (const json::Node* type = comp.Find("component"); type && type->IsString())
                        if (const TypeInfo* info = Registry::Instance().Find(type->AsString()))
                            types.push_back(info);
            // Calls CheckMessage directly because MessageTo takes a live object to ask for its
            // types, and a template has none.
            s.check.CheckMessage(step.msgString, &types, "the copy of template '" + t.id + "'", s.o,
                                 s.c, "msgString", s.label);
            return;
        }
        default:
            return;
    }
}

// Values the kind gives a meaning only when positive.
void CheckDurations(const StepContext& s) {
    // These are warnings, not errors: the step still runs, but it has no useful effect. Whether 0
    // itself is reported differs by kind, so the comparisons below are not interchangeable.
    const EventSetting& step = s.step;
    switch (step.type) {
        case P::MoveObject:
        case P::MoveObjectTowards:
            if (step.floatVar <= 0)
                s.Add(Severity::Warning, "floatVar",
                      "a move speed of 0 or less never reaches the destination" +
                          std::string(step.sendBack ? ", and with sendBack the event rests here"
                                                    : ""));
            return;
        // `boolVar` decides whether the turn speed matters; without it a speed of 0 is no finding.
        // NoteStepReceivers tests the same flag for this kind.
        case P::LookAtTarget:
            if (step.boolVar && step.floatVar <= 0)
                s.Add(Severity::Warning, "floatVar", "a turn speed of 0 or less never turns");
            return;
        // A duration of 0 passes here; only values below 0 are reported.
        case P::FadeImage:
            if (step.floatVar3 < 0)
                s.Add(Severity::Warning, "floatVar3",
                      "a negative fade duration never fades: the image keeps its start colour");
            return;
        // Moving and resizing are separate halves of one step, each with its own switch and speed,
        // so a single step can give both warnings, one or none.
        case P::MoveImage:
            if (step.boolVar4 && step.floatVar4 <= 0)
                s.Add(Severity::Warning, "floatVar4", "a move speed of 0 or less never arrives");
            if (step.boolVar2 && step.floatVar5 <= 0)
                s.Add(Severity::Warning, "floatVar5",
                      "a resize speed of 0 or less never reaches the size");
            return;
        // A scale of 0 is accepted without a warning, since it says plainly that time stops.
        case P::SetTimeScale:
            if (step.floatVar3 < 0)
                s.Add(Severity::Warning, "floatVar3",
                      "the platform takes a negative time scale as 0: time stops");
            return;
        default:
            return;
    }
}

// Runs all checks of one step. The unread fields are found by walking the JSON record, not the
// loaded object, so only keys written in the scene are reported and defaults never are. Keys that
// are no field of the type are passed over here. The component's node must not be null, which
// CheckSteps makes sure of.
void CheckStep(const StepContext& s) {
    const EventSetting& step = s.step;
    // Fields set that this kind does not read: left over from another kind, or a mistake.
    for (const json::Member& m : s.c.node->Members())
        if (FindField(s.c.type, m.key, nullptr) && !Reads(step.type, m.key))
            s.Add(Severity::Hint, m.key, "a " + KindName(step.type) + " step does not read it");
    // Integer fields change their meaning with the kind: `intVar` is a step index for GoToEvent
    // but a variable index for the condition and control kinds. A new kind that stores an index
    // needs its own case here.
    switch (step.type) {
        case P::GoToEvent:
            s.StepIndex("intVar", step.intVar);
            break;
        // One variable is tested and two steps can follow, so three indices are checked and each
        // may give its own error.
        case P::ConditionCheck:
            s.VariableIndex("intVar", step.intVar);
            s.StepIndex("intVar3", step.intVar3);
            s.StepIndex("intVar4", step.intVar4);
            break;
        case P::ControlBoolean:
        case P::ControlVariable:
            s.VariableIndex("intVar", step.intVar);
            break;
        // The empty name is reported apart, so that CheckSceneName gets only real names to look
        // up.
        case P::ChangeScene:
            if (step.stringVar.empty())
                s.Add(Severity::Error, "stringVar", "names no scene to open");
            else
                s.check.CheckSceneName(step.stringVar, s.o, s.c, "stringVar", s.label);
            break;
        default:
            break;
    }
    // Called for every kind; each has its own switch and ignores the kinds it has no case for.
    CheckMessages(s);
    CheckDurations(s);
}

}  // namespace

// Records on `check` the component types that steps add to objects while the scene runs, which the
// scene file itself does not show. It walks every object of the model, because a step may add a
// component to an object other than its own.
void NoteStepReceivers(SceneCheck& check) {
    for (const ModelObject& o : check.model.objects())
        for (const ModelComponent& c : o.components) {
            // The cast gives null for other component types and also for a record that has no
            // loaded component, so both are skipped.
            auto* step = dynamic_cast<const EventSetting*>(c.component);
            if (!step) continue;
            GameObject* target = TargetObject(*step);
            switch (step->type) {
                case P::MoveObject:
                case P::MoveObjectTowards:
                    check.AddedAtRunTime(target, TypeOf("MovingLookingEvent"));
                    break;
                // Only a gradual turn adds the component; with `boolVar` off nothing is noted.
                case P::LookAtTarget:
                    if (step->boolVar) check.AddedAtRunTime(target, TypeOf("MovingLookingEvent"));
                    break;
                // These kinds are not in ResolvesTarget, so the target is taken from `target`
                // alone, whatever `targetIsPlayer` says.
                case P::PlayBGM:
                case P::PlayOneShotAudio:
                    check.AddedAtRunTime(target, TypeOf("AudioSource"));
                    break;
                case P::FadeImage:
                case P::MoveImage:
                    if (Image* image = step->imageVar.Get())
                        check.AddedAtRunTime(
                            &image->gameObject(),
                            TypeOf(step->type == P::FadeImage ? "FadeImage" : "MoveImage"));
                    break;
                case P::Dialogue: {
                    // The step's own text comes first, then the default text of the activator on
                    // the same object. If both are unset, no text animation is noted.
                    const Text* display = step->showText.Get();
                    if (!display)
                        if (auto* a = step->GetComponent<EventActivator>())
                            display = a->DialogText.Get();
                    if (display)
                        check.AddedAtRunTime(&display->gameObject(), TypeOf("AnimateText"));
                    // Noted on the step's own object, whether or not a text display was found
                    // above.
                    check.AddedAtRunTime(&step->gameObject(), TypeOf("AudioSource"));
                    break;
                }
                default:
                    break;
            }
        }
}

// Checks each object's steps as one event. The live components give the count and the order of the
// steps, while the model's records give the JSON and the position each finding points to.
void CheckSteps(SceneCheck& check) {
    for (const ModelObject& o : check.model.objects()) {
        if (!o.object) continue;
        std::vector<EventSetting*> steps = o.object->GetComponents<EventSetting>();
        if (steps.empty()) continue;
        // Looked up once per object, because the answer is the same for all its steps.
        bool hasActivator = o.object->GetComponent<EventActivator>() != nullptr;
        bool reported = false;
        for (const ModelComponent& c : o.components) {
            auto* step = dynamic_cast<const EventSetting*>(c.component);
            // CheckStep walks the JSON record, so a step without one can't be checked. It still
            // counts in `steps`, which keeps the indices of the others right.
            if (!step || !c.node) continue;
            // The index counts only steps: the third EventSetting on an object is step 2, even if
            // other components stand between them. This is the numbering that StepIndex checks
            // against.
            int index =
                static_cast<int>(std::find(steps.begin(), steps.end(), step) - steps.begin());
            StepContext s{check,
                          o,
                          c,
                          *step,
                          static_cast<int>(steps.size()),
                          "step " + std::to_string(index) + " (" + KindName(step->type) + ")"};
            // Reported once per object, on its first checked step; otherwise an event of ten steps
            // would repeat the same error ten times.
            if (!hasActivator && !reported) {
                reported = true;
                check.Add(Severity::Error, o, c, "",
                          "steps need an EventActivator on their object: without one the event "
                          "never starts and no step advances",
                          s.label);
            }
            // Still done when the activator is missing, so that one run shows the step's other
            // mistakes as well.
            CheckStep(s);
        }
    }
}

}  // namespace sg::lint

#pragma once
// The checks lint runs on one scene, and what they share: where to report, how a component's
// field reads, who can receive a message. Each Lint*.cpp holds the checks of one kind.
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/LintModel.h"

namespace sg {

class SceneManagerState;
struct FieldInfo;
struct TypeInfo;

namespace lint {

class SceneCheck {
public:
    SceneCheck(const SceneModel& model, const SceneManagerState& scenes, const Report& report)
        : model(model), scenes(scenes), report_(report) {}

    const SceneModel& model;
    const SceneManagerState& scenes;

    // "WHERE: object 'PATH'[ step N (KIND)], component TYPE, field 'F'[ (default)]: message".
    void Add(Severity severity, const ModelObject& o, const ModelComponent& c,
             std::string_view field, const std::string& message,
             const std::string& step = "") const;
    void Add(Severity severity, const std::string& where, const std::string& message) const;

    // Types a message to `go` reaches: its components, and those that event steps add to it
    // while the scene runs (movers, faders, the typewriter...).
    std::vector<const TypeInfo*> ReceiversOf(const GameObject& go) const;
    void AddedAtRunTime(const GameObject* go, const TypeInfo* type);

    // Reports `message` when no type in `types` (or, with `types` null, no registered type)
    // has a no-argument operation of that name.
    void CheckMessage(const std::string& message, const std::vector<const TypeInfo*>* types,
                      const std::string& receiver, const ModelObject& o, const ModelComponent& c,
                      std::string_view field, const std::string& step = "") const;
    // Reports a scene name that is not in the build list (and notes it as opened).
    void CheckSceneName(const std::string& scene, const ModelObject& o, const ModelComponent& c,
                        std::string_view field, const std::string& step = "") const;

    // The scenes this scene can open (for the reachability of the build list).
    mutable std::set<std::string> opened;

private:
    const Report& report_;
    std::map<const GameObject*, std::vector<const TypeInfo*>> added_;
};

// The field of that name on the type or a base, and the type that declares it.
const FieldInfo* FindField(const TypeInfo* type, std::string_view name, const TypeInfo** owner);
// The field's value in the built component, as JSON (null when it cannot be written).
nlohmann::json FieldValue(const ModelComponent& c, std::string_view field);
// The registered record type of a record or list-of-records field, or null.
const TypeInfo* RecordTypeOf(const FieldInfo& field);

// The checks, one family per file.
void CheckRoles(SceneCheck& check);         // LintReferences.cpp: fields by what they name
void CheckCalls(SceneCheck& check);         // LintReferences.cpp: scene events (buttons)
void CheckSteps(SceneCheck& check);         // LintSteps.cpp: events and their steps
void NoteStepReceivers(SceneCheck& check);  // LintSteps.cpp: what steps add to their targets
void CheckValues(SceneCheck& check);        // LintValues.cpp: enumerations, refused values

// Every check of a scene, in a fixed order.
void CheckScene(const SceneModel& model, const SceneManagerState& scenes, const Report& report,
                std::set<std::string>* opened = nullptr);

}  // namespace lint
}  // namespace sg

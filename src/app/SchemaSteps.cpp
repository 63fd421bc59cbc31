/*
 * Holds a fixed table that says which general-purpose step fields each step kind uses, next to the
 * short list shared by all kinds. Callers either walk the whole table or ask for one kind by name,
 * and the lookup scans that same table, so both views agree. The data is built on first use and
 * handed out by const reference or pointer; nothing here changes it afterwards.
 */
#include "app/SchemaSteps.h"

namespace sg {

// The function-local static is built at the first call and lives until the program ends, so
// callers may keep the reference. The views point at string literals and own nothing.
const std::vector<std::string_view>& StepCommonFields() {
    static const std::vector<std::string_view> fields = {"type", "note", "noteId"};
    return fields;
}

// Read off the interpreter (src/events/EventSetting*.cpp): a field is listed when the kind's
// action reads it. `target` and `targetIsPlayer` go together wherever the step resolves its
// target through SetTarget; the audio and spawn-at-object kinds read `target` directly.
const std::vector<StepKindFields>& StepFieldsByKind() {
    // An entry must name its fields with literals or other text that outlives the table, because
    // string_view copies no characters.
    static const std::vector<StepKindFields> kinds = {
        {"Dialogue",
         {"message", "stringVar", "audiClip", "imageVar", "colorVar", "imageVar2", "colorVar3",
          "textBoxVar", "showText", "nameText"}},
        {"Wait", {"floatVar"}},
        {"SpawnPrefab", {"objectVar", "vector3Var", "vector3Var2", "msgString"}},
        {"SpawnPrefabAtObject", {"objectVar", "target", "targetIsPlayer", "msgString"}},
        {"GoToEvent", {"intVar"}},
        {"MoveObject",
         {"target", "targetIsPlayer", "floatVar", "vector3Var", "boolVar", "floatVar2", "msgString",
          "stopMoving", "sendBack"}},
        {"MoveObjectTowards",
         {"target", "targetIsPlayer", "target2", "boolVar5", "floatVar", "boolVar", "floatVar2",
          "msgString", "stopMoving", "boolVar2", "boolVar3", "sendBack"}},
        {"EnableObject", {"target", "targetIsPlayer"}},
        {"DisableObject", {"target", "targetIsPlayer"}},
        {"DeleteObject", {"target", "targetIsPlayer"}},
        {"PlayLegacyAnimation", {"target", "targetIsPlayer", "animClip", "boolVar", "intVar"}},
        {"PlayAnimatorAnimation", {"target", "targetIsPlayer", "boolVar", "stringVar", "animName"}},
        {"ControlBoolean", {"intVar", "boolVar"}},
        {"ControlVariable", {"intVar", "math", "intVar2"}},
        {"ConditionCheck",
         {"intVar", "boolVar", "condi", "intVar2", "msgString", "msgString2", "intVar3",
          "intVar4"}},
        {"PlayBGM", {"target", "audiClip", "boolVar", "boolVar2"}},
        {"PlayOneShotAudio", {"target", "audiClip"}},
        {"ChangeScene", {"boolVar", "vector3Var", "vector3Var2", "stringVar"}},
        {"SetObjectLocation", {"target", "targetIsPlayer", "vector3Var"}},
        {"SetObjectRotation", {"target", "targetIsPlayer", "target2", "vector3Var"}},
        {"SetObjectAtObjectPosition", {"target", "targetIsPlayer", "target2"}},
        {"LookAtTarget",
         {"target", "targetIsPlayer", "target2", "boolVar", "boolVar2", "boolVar3", "floatVar"}},
        {"StopMovingAndLooking", {"target", "targetIsPlayer", "boolVar", "boolVar2"}},
        {"AmbientEditor", {"colorVar", "floatVar", "matVar"}},
        {"LightEditor", {"lightVar", "colorVar", "lightIntesity", "floatVar2", "floatVar3"}},
        {"FadeImage", {"imageVar", "colorVar", "colorVar2", "floatVar3"}},
        {"MoveImage",
         {"imageVar", "boolVar4", "vector3Var", "floatVar4", "boolVar2", "vector2Var",
          "floatVar5"}},
        {"ScreenShake", {"floatVar", "floatVar2"}},
        {"SetTimeScale", {"floatVar3"}},
        {"SendMessage", {"target", "msgString"}},
        {"BreakEvent", {}},
    };
    // Returning a copy instead would leave the pointers handed out by FindStepKind dangling.
    return kinds;
}

// Compares names exactly, case included, one entry after another. The returned pointer stays valid
// because the vector is not altered once built.
const StepKindFields* FindStepKind(std::string_view kind) {
    for (const StepKindFields& k : StepFieldsByKind())
        if (k.kind == kind) return &k;
    // Null means an unknown kind. That differs from a known kind that reads no fields:
    // "BreakEvent" gives an entry whose list is empty.
    return nullptr;
}

}  // namespace sg

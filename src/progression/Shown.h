#pragma once
// Transcript lines of the gates and switches: what a player now sees ("gate: Home/Kitchen/Day2
// shown", "switch: School/Hall/Lights shown").
#include <string>

#include "platform/core/Behaviour.h"

namespace sg::progression {

inline void Report(const char* kind, const GameObject& object, bool active) {
    AddTranscriptLine(kind, object.Path() + (active ? " shown" : " hidden"));
}

// Sets the object when it is set; a gate reports only what it shows.
inline void Gate(const Ref<GameObject>& object, bool active) {
    GameObject* o = object.Get();
    if (!o) return;
    o->SetActive(active);
    if (active) Report("gate", *o, true);
}

// Sets a required object (an unset one throws: the platform reports it) and reports the change.
inline void Switch(const Ref<GameObject>& object, bool active) {
    GameObject& o = *object;
    o.SetActive(active);
    Report("switch", o, active);
}

}  // namespace sg::progression

/*
 * Switches an object on at scene start when a stored integer passes a threshold. At or below the
 * threshold the object keeps the state the scene gave it.
 */
#include "state/DataCorrupt.h"

#include "platform/core/Behaviour.h"

namespace sg {

void DataCorrupt::Start() {
    // The comparison is strict: with cinta at 0, a stored 0 stops here and a stored 1 goes on.
    if (PlayerPrefs::GetInt(prefs) <= cinta) return;
    if (GameObject* shown = muncul.Get()) shown->SetActive(true);
}

void DataCorrupt::Describe(Registry& r) {
    r.Component<DataCorrupt>("DataCorrupt")
        .Base<Behaviour>()
        .Doc("Before its first frame, shows muncul when the key's value is greater than cinta.")
        .Field("muncul", &DataCorrupt::muncul, "object to show (skipped when unset)")
        .KeyField("prefs", &DataCorrupt::prefs, "key to read")
        .Field("cinta", &DataCorrupt::cinta, "threshold; shown when the value is greater");
}

}  // namespace sg

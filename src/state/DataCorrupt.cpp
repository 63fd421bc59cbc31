#include "state/DataCorrupt.h"

#include "platform/core/PlayerPrefs.h"
#include "platform/core/Reflection.h"
#include "platform/core/World.h"

namespace sg {

void DataCorrupt::Start() {
    if (PlayerPrefs::GetInt(prefs) <= cinta) return;
    if (GameObject* shown = muncul.Get()) shown->SetActive(true);
}

void DataCorrupt::Describe(Registry& r) {
    r.Component<DataCorrupt>("DataCorrupt")
        .Base<Behaviour>()
        .Doc("Before its first frame, shows muncul when the key's value is greater than cinta.")
        .Field("muncul", &DataCorrupt::muncul, "object to show (skipped when unset)")
        .Field("prefs", &DataCorrupt::prefs, "key to read (\"Saved\")")
        .Field("cinta", &DataCorrupt::cinta, "threshold; shown when the value is greater (0)");
}

}  // namespace sg

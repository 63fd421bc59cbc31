/*
 * Writes the run-time state of the dressers and gacha machines found into JSON sections supplied
 * by the caller. Each function builds a local array, one entry per component, and moves it into
 * its section under a single key. Nothing in the game state is changed.
 */
#include "wardrobe/WardrobeDump.h"

#include <nlohmann/json.hpp>

#include "wardrobe/Dresser.h"
#include "wardrobe/Gacha.h"

namespace sg {

void DumpWardrobe(const World&, nlohmann::json& section) {
    // Made an array explicitly: a default json value is null, so with no dressers the key would
    // hold null instead of [].
    nlohmann::json dressers = nlohmann::json::array();
    for (Dresser* d : FindObjectsOfType<Dresser>(true)) {
        nlohmann::json shown = nlohmann::json::array();
        // Lists field names, not objects; a slot that is unset or whose object is inactive is
        // skipped.
        for (const auto& [field, slot] : d->Slots())
            if (const GameObject* o = slot->Get(); o && o->activeSelf()) shown.push_back(field);
        dressers.push_back({{"path", d->gameObject().Path()},
                            {"type", d->TypeName()},
                            {"key", d->prefs},
                            {"value", PlayerPrefs::GetInt(d->prefs)},
                            {"shown", std::move(shown)}});
    }
    section["dressers"] = std::move(dressers);
}

void DumpGacha(const World&, nlohmann::json& section) {
    nlohmann::json machines = nlohmann::json::array();
    for (Gacha* g : FindObjectsOfType<Gacha>(true)) {
        nlohmann::json draws = nlohmann::json::array();
        for (const Gacha::DrawRecord& d : g->draws()) {
            // Looked up at dump time, not recorded with the draw, so two draws of the same kind
            // report the same "shown".
            const GameObject* o = g->RewardObject(d.kind).Get();
            draws.push_back({{"completed", d.completed},
                             {"table", d.table},
                             {"value", d.value},
                             {"kind", GachaKindName(d.kind)},
                             {"shown", o && o->activeSelf()}});
        }
        machines.push_back({{"path", g->gameObject().Path()}, {"draws", std::move(draws)}});
    }
    section["machines"] = std::move(machines);
}

}  // namespace sg

/*
 * Fills two JSON sections from the components found in the scene. Each function builds its arrays
 * locally, one entry per component, and moves them into the section at the end. Nothing is cached
 * between calls, so a dump shows the values of that moment.
 */
#include "horror/HorrorDump.h"

#include <nlohmann/json.hpp>

#include "horror/GhostMode.h"
#include "horror/LightAnimation.h"
#include "horror/MeleeAI.h"
#include "platform/packages/NavAgent.h"

namespace sg {

namespace {
nlohmann::json ColorJson(const Color& c) { return nlohmann::json::array({c.r, c.g, c.b, c.a}); }
}  // namespace

void DumpPresences(const World&, nlohmann::json& section) {
    // Created as an array because a default json value is null; with no matches the section still
    // holds an empty list.
    nlohmann::json enemies = nlohmann::json::array();
    // The true argument includes inactive objects, so hidden enemies stay in the dump.
    for (MeleeAIController* ai : FindObjectsOfType<MeleeAIController>(true)) {
        // An enemy without an agent is reported as not stopped.
        NavAgent* agent = ai->agent();
        // The resume count comes from MeleeAI, so a controller of another type yields null here
        // and reports 0.
        auto* ours = dynamic_cast<MeleeAI*>(ai);
        enemies.push_back({{"path", ai->gameObject().Path()},
                           {"state", MeleeAIStateName(ai->state)},
                           {"stopped", agent && agent->isStopped},
                           {"pendingResumes", ours ? ours->pendingResumes() : 0}});
    }
    nlohmann::json switchers = nlohmann::json::array();
    for (GhostMode* g : FindObjectsOfType<GhostMode>(true))
        switchers.push_back({{"path", g->gameObject().Path()},
                             {"type", "GhostMode"},
                             {"form", FormShown(g->orang, g->hantu)}});
    // Shares the array with the GhostMode entries above, which come first; the type field tells
    // them apart.
    for (GhostModePC* g : FindObjectsOfType<GhostModePC>(true))
        switchers.push_back({{"path", g->gameObject().Path()},
                             {"type", "GhostModePC"},
                             {"form", FormShown(g->orang, g->hantu)}});
    section["enemies"] = std::move(enemies);
    section["ghostModes"] = std::move(switchers);
}

// Reads materials through sharedMaterial because material() gives a renderer its own copy, and a
// dump would then change what it reports.
void DumpLightEffects(const World&, nlohmann::json& section) {
    nlohmann::json flames = nlohmann::json::array();
    for (LightAnimationAdvanced* flame : FindObjectsOfType<LightAnimationAdvanced>(true)) {
        nlohmann::json emissive = nlohmann::json::array();
        for (const Ref<MeshRenderer>& r : flame->EmissiveObjects) {
            MeshRenderer* renderer = r.Get();
            if (!renderer) continue;
            // The renderer's own copy when the flame has written one; the shared one before.
            AssetRef<Material> m = renderer->sharedMaterial();
            // A renderer with no material or no such property keeps its entry with a null colour,
            // whereas an unset reference gets no entry.
            emissive.push_back(
                {{"path", renderer->gameObject().Path()},
                 {"emissionColor",
                  m && m->HasProperty(LightAnimationAdvanced::kEmissionColor)
                      ? ColorJson(m->GetColor(LightAnimationAdvanced::kEmissionColor))
                      : nlohmann::json(nullptr)}});
        }
        // A missing Light is dumped as null, which keeps it distinct from a light at intensity 0.
        Light* light = flame->LightIntensity.Get();
        flames.push_back({{"path", flame->gameObject().Path()},
                          {"intensity", light ? nlohmann::json(light->applied().intensity)
                                              : nlohmann::json(nullptr)},
                          {"emissive", std::move(emissive)}});
    }
    section["flames"] = std::move(flames);
}

}  // namespace sg

#pragma once
// The state dump's "presences" and "lightEffects" sections.
#include <nlohmann/json_fwd.hpp>

namespace sg {

class World;

// enemies (every melee AI: path, state, stopped, pendingResumes) and ghostModes (every
// switcher: path, type, form).
void DumpPresences(const World& world, nlohmann::json& section);
// flames (every LightAnimationAdvanced: path, intensity, emissive renderers' paths and
// "_EmissionColor" as last written).
void DumpLightEffects(const World& world, nlohmann::json& section);

}  // namespace sg

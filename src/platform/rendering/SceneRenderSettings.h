#pragma once
// The look a scene opens with: fog, ambient light and sky. Each scene file may carry a top-level
// "render" block with these fields (the names of the dump's render section); opening a scene
// sets the world's RenderState to its block, or to these defaults when it has none, so a scene's
// look never depends on the road that led to it. RenderSettingsInit applies the same record.
#include <string>

#include "platform/math/Color.h"
#include "platform/rendering/Material.h"
#include "platform/rendering/RenderState.h"

namespace sg {

class Registry;

struct SceneRenderSettings {
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogDensity = 0.01f;
    float fogStartDistance = 0;
    float fogEndDistance = 300;
    Color ambientLight{0.2f, 0.2f, 0.2f, 1};
    AssetRef<Material> skybox;

    // Copies the values into `state`. A colour or distance that is not finite is refused with a
    // warning naming `source`, and the state keeps its value.
    void ApplyTo(RenderState& state, const std::string& source) const;

    static void Describe(Registry& r);
};

}  // namespace sg

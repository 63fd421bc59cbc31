#pragma once
// Scene authoring of the look: its values are copied into the world's RenderState when the
// object wakes.
#include "platform/core/Component.h"
#include "platform/rendering/Material.h"
#include "platform/rendering/RenderState.h"

namespace sg {

class RenderSettingsInit : public Behaviour {
public:
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogDensity = 0.01f;
    float fogStartDistance = 0;
    float fogEndDistance = 300;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color ambientLight{0.2f, 0.2f, 0.2f, 1};
    AssetRef<Material> skybox;

    void Awake() override;
};

}  // namespace sg

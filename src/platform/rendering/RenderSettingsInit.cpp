#include "platform/rendering/RenderSettingsInit.h"

#include "platform/core/World.h"

namespace sg {

void RenderSettingsInit::Awake() {
    RenderState& s = gameObject().world().Service<RenderState>();
    s.fog = fog;
    s.fogColor = fogColor;
    s.fogDensity = fogDensity;
    s.fogStartDistance = fogStartDistance;
    s.fogEndDistance = fogEndDistance;
    s.fogMode = fogMode;
    s.ambientLight = ambientLight;
    s.skybox = skybox;
}

}  // namespace sg

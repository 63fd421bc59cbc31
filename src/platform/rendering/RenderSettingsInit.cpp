/*
 * Copies the component's fields into a temporary SceneRenderSettings as the object wakes and
 * applies that to the world's RenderState. It is a one-time copy: changing the fields after Awake
 * does not alter the look.
 */
#include "platform/rendering/RenderSettingsInit.h"

#include "platform/core/World.h"
#include "platform/rendering/SceneRenderSettings.h"

namespace sg {

void RenderSettingsInit::Awake() {
    SceneRenderSettings settings;
    settings.fog = fog;
    settings.fogColor = fogColor;
    settings.fogDensity = fogDensity;
    settings.fogStartDistance = fogStartDistance;
    settings.fogEndDistance = fogEndDistance;
    settings.fogMode = fogMode;
    settings.ambientLight = ambientLight;
    settings.skybox = skybox;
    settings.ApplyTo(gameObject().world().Service<RenderState>(), LogPrefix());
}

}  // namespace sg

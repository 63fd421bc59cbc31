#include "settings/RegisterSettings.h"

#include "platform/core/Behaviour.h"
#include "settings/CameraClippingPlaneManager.h"
#include "settings/ChangeUIPosition.h"
#include "settings/GraphicSettingsManager.h"
#include "settings/MusicVolumeSlider.h"

namespace sg {

void RegisterSettings(Registry& r) {
    GraphicSettingsManager::Describe(r);
    CameraClippingPlaneManager::Describe(r);
    ChangeUIPosition::Describe(r);
    MusicVolumeSlider::Describe(r);
    // The platform's quality level and the cameras' far clips are already in the render and
    // cameras sections of the dump; nothing of this subsystem lives across scenes.
    r.Module("settings")
        .IntKey(GraphicSettingsManager::kQualityKey, 0,
                "graphics preset: 1 low, 0 medium, 4 high (written by GraphicSettingsManager; read "
                "by it and by CameraClippingPlaneManager)");
    // MusicVolumeSlider writes `musicValue`, which the scene-flow module declares beside its
    // reader.
}

}  // namespace sg

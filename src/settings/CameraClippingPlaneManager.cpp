/*
 * Looks up a far clip distance for a stored number and applies it once, at the scene's start, to
 * the configured camera or else to the main one. The lookup is static and touches neither the
 * camera nor the stored key.
 */
#include "settings/CameraClippingPlaneManager.h"

#include "platform/rendering/Camera.h"

namespace sg {

// On false, distance is left unwritten, so a caller must test the result before using it.
bool CameraClippingPlaneManager::FarClipFor(int stored, float& distance) {
    switch (stored) {
        case 1:
            distance = 20;
            return true;
        case 0:
            distance = 40;
            return true;
        case 4:
            distance = 60;
            return true;
        default:
            return false;
    }
}

void CameraClippingPlaneManager::Start() {
    // The fallback is kept in the field, so targetCamera refers to the main camera from then on.
    if (!targetCamera) targetCamera = Camera::main();
    if (!targetCamera) {
        Debug::LogWarning(LogPrefix() +
                          ": no camera (targetCamera is unset and no main camera is active)");
        return;
    }
    float distance = 0;
    // A stored 2 returns false, so the assignment is skipped and the initial 0 does not reach the
    // camera.
    if (FarClipFor(PlayerPrefs::GetInt(prefs), distance)) targetCamera->farClipPlane = distance;
}

void CameraClippingPlaneManager::Describe(Registry& r) {
    r.Component<CameraClippingPlaneManager>("CameraClippingPlaneManager")
        .Base<Behaviour>()
        .Doc(
            "When its scene starts, sets the camera's far clip distance from the stored quality "
            "value: 1 → 20, 0 (also a missing key) → 40, 4 → 60; any other value keeps the "
            "camera's own.")
        .Field("targetCamera", &CameraClippingPlaneManager::targetCamera,
               "the Camera to set; unset: the main camera")
        .KeyField("prefs", &CameraClippingPlaneManager::prefs, "the quality key read");
}

}  // namespace sg

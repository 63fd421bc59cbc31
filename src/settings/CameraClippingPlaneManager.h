#pragma once
// Sets how far a camera draws from the stored quality value when its scene starts: 1 → 20,
// 0 → 40, 4 → 60; any other value keeps the camera's own far clip distance.
#include <string>

#include "platform/core/Behaviour.h"

namespace sg {

class Camera;

class CameraClippingPlaneManager : public Behaviour {
public:
    Ref<Camera> targetCamera;            // unset: the main camera
    std::string prefs = "QualityLevel";  // the key read

    void Start() override;

    // The far clip distance for a stored value; false when the value leaves the camera as it is.
    static bool FarClipFor(int stored, float& distance);

    static void Describe(Registry& r);
};

}  // namespace sg

#pragma once
// Turns an object to follow the camera's horizontal heading; a camera looking nearly straight
// up or down leaves the object as it is.
#include "platform/core/Behaviour.h"

namespace sg {

class RotateWithCamera : public Behaviour {
public:
    Ref<Transform> cameraTransform;
    float rotationSpeed = 10;  // fraction of the way per second

    void Update() override;

    static void Describe(Registry& r);
};

}  // namespace sg

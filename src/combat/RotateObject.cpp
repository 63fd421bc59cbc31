/*
 * Turns an object about its own axes a little each frame, at the rates held in its fields.
 */
#include "combat/RotateObject.h"

namespace sg {

void RotateObject::Update() {
    // The frame time makes the rate independent of the frame rate: rotateY 5 over 0.02 s turns 0.1
    // degrees.
    transform().Rotate(Vector3(rotateX, rotateY, rotateZ) * Time::deltaTime(), Space::Self);
}

void RotateObject::Describe(Registry& r) {
    r.Component<RotateObject>("RotateObject")
        .Base<Behaviour>()
        .Doc(
            "Every frame turns its object by (rotateX, rotateY, rotateZ) × the frame time about "
            "its own axes.")
        .Field("rotateX", &RotateObject::rotateX, "degrees per second about its own x axis")
        .Field("rotateY", &RotateObject::rotateY, "degrees per second about its own y axis")
        .Field("rotateZ", &RotateObject::rotateZ, "degrees per second about its own z axis");
}

}  // namespace sg

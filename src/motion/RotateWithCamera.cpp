/*
 * Eases an object's heading toward the camera's on each Update, using the camera's forward axis
 * flattened onto the ground plane.
 */
#include "motion/RotateWithCamera.h"

namespace sg {

void RotateWithCamera::Update() {
    Vector3 f = cameraTransform->forward();
    Vector3 heading(f.x, 0, f.z);
    // A very short heading gives no dependable direction. For a unit forward axis, 0.1 means
    // within about 6 degrees of vertical; the negated test also rejects NaN.
    if (!(heading.magnitude() > 0.1f)) return;
    Transform& self = transform();
    // At rate 10, a 0.02 s frame covers 0.2 of the remaining turn.
    self.SetRotation(Quaternion::Slerp(self.rotation(),
                                       Quaternion::LookRotation(heading, Vector3::up),
                                       Time::deltaTime() * rotationSpeed));
}

void RotateWithCamera::Describe(Registry& r) {
    r.Component<RotateWithCamera>("RotateWithCamera")
        .Base<Behaviour>()
        .Doc(
            "Every frame, turns its object toward the camera's horizontal heading by the fraction "
            "step × rotationSpeed. A camera looking nearly straight up or down (horizontal part "
            "of its forward axis 0.1 or less) leaves the object as it is.")
        .Field("cameraTransform", &RotateWithCamera::cameraTransform, "the camera to follow")
        .Field("rotationSpeed", &RotateWithCamera::rotationSpeed,
               "turning rate, fraction per second");
}

}  // namespace sg

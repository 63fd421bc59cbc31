/*
 * Translates axes and buttons into requests on the ThirdPersonController of the same object.
 * Update asks MoveDirection for a camera-relative direction and passes it on with the run button;
 * the controller applies it later, in its LateUpdate.
 */
#include "platform/packages/ThirdPersonInput.h"

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Reflection.h"
#include "platform/core/World.h"
#include "platform/packages/InputRemapping.h"
#include "platform/packages/ThirdPersonController.h"
#include "platform/rendering/Camera.h"

namespace sg {

namespace {
// Drops the height and normalizes. A nearly vertical vector gives exactly zero, which callers can
// compare against, instead of a direction made of rounding noise.
Vector3 Flat(const Vector3& v) {
    Vector3 f(v.x, 0, v.z);
    return f.sqrMagnitude() > 1e-8f ? f.normalized() : Vector3::zero;
}
}  // namespace

Vector3 ThirdPersonInput::MoveDirection() const {
    float h = InputRemap::GetAxis(horizontalAxis);
    float v = InputRemap::GetAxis(verticalAxis);
    Vector3 forward = Vector3::forward;
    Vector3 right = Vector3::right;
    if (Camera* cam = Camera::main()) {
        const Transform& t = cam->transform();
        Vector3 f = Flat(t.forward());
        // A camera looking straight down has no horizontal forward; its up points ahead.
        if (f == Vector3::zero) f = Flat(t.up());
        Vector3 r = Flat(t.right());
        // Both axes are replaced together or not at all, so forward and right never mix camera and
        // world directions.
        if (f != Vector3::zero && r != Vector3::zero) {
            forward = f;
            right = r;
        }
    }
    // Two full axes sum to length 1.41 and are cut to 1, so diagonals are no faster; a
    // half-pressed 0.5 stays 0.5.
    return Vector3::ClampMagnitude(forward * v + right * h, 1);
}

void ThirdPersonInput::Update() {
    // Returning without a Move is enough to stop walking, because the controller clears its
    // request each frame.
    if (lockInput) return;
    auto* controller = GetComponent<ThirdPersonController>();
    if (!controller || !controller->isActiveAndEnabled()) return;
    controller->Move(MoveDirection(), Input::GetButton(runButton));
    // Asked only on the frame of the press, so holding the button does not repeat the jump.
    if (Input::GetButtonDown(jumpButton)) controller->Jump();
}

void ThirdPersonInput::OnDisable() {
    // What was asked this frame must not carry the player on after the switch-off.
    if (auto* controller = GetComponent<ThirdPersonController>()) controller->Move(Vector3::zero);
}

void ThirdPersonInput::Describe(Registry& r) {
    r.Component<ThirdPersonInput>("ThirdPersonInput")
        .Base<Behaviour>()
        .Doc(
            "Reads the walking axes relative to the main camera and the jump button; drives the "
            "ThirdPersonController on its object.")
        .Field("lockInput", &ThirdPersonInput::lockInput, "ignore input (false)")
        .Field("horizontalAxis", &ThirdPersonInput::horizontalAxis,
               "sideways axis (\"Horizontal\")")
        .Names(FieldRole::InputName)
        .Field("verticalAxis", &ThirdPersonInput::verticalAxis, "forward axis (\"Vertical\")")
        .Names(FieldRole::InputName)
        .Field("jumpButton", &ThirdPersonInput::jumpButton, "jump button (\"Jump\")")
        .Names(FieldRole::InputName)
        .Field("runButton", &ThirdPersonInput::runButton, "held to run (\"Run\")")
        .Names(FieldRole::InputName);
}

}  // namespace sg

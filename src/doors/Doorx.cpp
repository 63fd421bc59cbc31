/*
 * Turns a door about y between two poses taken at start. Trigger callbacks only record whether the
 * player is inside; Update chooses the target pose from that flag each frame and does the turning,
 * so the door can reverse midway. Start must run before Update, as it sets both poses.
 */
#include "doors/Doorx.h"

#include "platform/physics/Collider.h"
#include "platform/ui/Text.h"

namespace sg {

void Doorx::Start() {
    defaulRot = transform().eulerAngles();
    // With a start yaw of 30 and a DoorOpenAngle of 90, openRot has a yaw of 120. Changing
    // DoorOpenAngle after this does not move the open pose.
    openRot = Vector3(defaulRot.x, defaulRot.y + DoorOpenAngle, defaulRot.z);
}

void Doorx::OnTriggerEnter(Collider& other) {
    if (other.CompareTag("Player")) trig = true;
}

void Doorx::OnTriggerExit(Collider& other) {
    if (other.CompareTag("Player")) trig = false;
}

void Doorx::Update() {
    // Open while the player stands in the volume, back to the start pose once they leave.
    open = trig;
    const Vector3& target = open ? openRot : defaulRot;
    Vector3 now = transform().eulerAngles();
    if (now == target) return;
    // The step is a share of what is left, so the door slows as it nears the target: at 0.02 s per
    // frame and smooth 2 the share is 0.04.
    transform().SetEulerAngles(Vector3::Slerp(now, target, Time::deltaTime() * smooth));
}

void Doorx::Describe(Registry& r) {
    r.Component<Doorx>("Doorx")
        .Base<Behaviour>()
        .Doc(
            "Swings its yaw by DoorOpenAngle while a collider tagged \"Player\" is in its "
            "trigger volume, and back to its start pose once it leaves; each frame it covers "
            "the fraction frame time x smooth of the Euler angles left.")
        .Field("trig", &Doorx::trig, "run time: the player is in the volume")
        .Names(FieldRole::State)
        .Field("open", &Doorx::open, "run time: swinging to (or at) the open pose")
        .Names(FieldRole::State)
        .Field("smooth", &Doorx::smooth, "fraction of the remaining turn per second")
        .Field("DoorOpenAngle", &Doorx::DoorOpenAngle, "degrees added to the yaw when open")
        .Field("defaulRot", &Doorx::defaulRot, "run time: Euler angles at start")
        .Names(FieldRole::State)
        .Field("openRot", &Doorx::openRot, "run time: Euler angles when open")
        .Names(FieldRole::State)
        .Field("txt", &Doorx::txt, "Text carried by the door; not written");
}

}  // namespace sg

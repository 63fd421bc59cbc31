/*
 * Moves an object back and forth by adding a small step each frame and negating its three speeds
 * at the end of a leg. The speeds are both the tuning and the current direction, so their signs
 * change while running. UpDownHilang halts the motion by zeroing them.
 */
#include "horror/UpDownObjectC.h"

#include "platform/physics/Collider.h"

namespace sg {

void UpDownObjectC::Update() {
    float dt = Time::deltaTime();
    Vector3 step(moveX * dt, moveY * dt, moveZ * dt);
    transform().SetPosition(transform().position() + transform().TransformDirection(step));
    // The step above is taken before this test: with duration 1 and frames of 0.25 s, wait reaches
    // 1 on the fourth frame and the fifth still moves forward before it reverses, giving 1.25 s of
    // travel per leg.
    if (wait >= duration) {
        moveX = -moveX;
        moveY = -moveY;
        moveZ = -moveZ;
        wait = 0;
    } else {
        wait += dt;
    }
}

// Update keeps running afterwards, but negating a zero speed still gives no movement. The old
// speeds are not kept, so nothing here can start the motion again.
void UpDownHilang::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    moveX = 0;
    moveY = 0;
    moveZ = 0;
    wait = 0;
    AddTranscriptLine("horror", gameObject().Path() + " stops");
}

void UpDownObjectC::Describe(Registry& r) {
    r.Component<UpDownObjectC>("UpDownObjectC")
        .Base<Behaviour>()
        .Doc(
            "Bobs the object along its own axes, reversing every duration seconds (rotation "
            "applies, scale does not).")
        .Field("moveX", &UpDownObjectC::moveX, "speed along the own x axis, units per second")
        .Field("moveY", &UpDownObjectC::moveY, "speed along the own y axis, units per second")
        .Field("moveZ", &UpDownObjectC::moveZ, "speed along the own z axis, units per second")
        .Field("wait", &UpDownObjectC::wait, "internal: seconds travelled in the current direction")
        .Names(FieldRole::State)
        .Field("duration", &UpDownObjectC::duration, "seconds before the direction reverses");
}

void UpDownHilang::Describe(Registry& r) {
    r.Component<UpDownHilang>("UpDownHilang")
        .Base<UpDownObjectC>()
        .Doc("Bobs like UpDownObjectC and stops for good when a \"Player\" enters its trigger.");
}

}  // namespace sg

/*
 * Places the camera on a sphere around its target, from a yaw, a pitch and a distance kept between
 * frames. Each LateUpdate takes input into those three values, computes the full-distance pose,
 * then shortens it if a wall is in the way. The shortening changes only the transform and not the
 * stored distance, so the camera returns to its zoom once the wall is no longer between.
 */
#include "combat/OrbitCamera.h"

#include <algorithm>

#include "events/EventActivator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace sg {

float OrbitCamera::ClampAngle(float angle, float min, float max) {
    // One turn is added or removed before clamping, so 370 becomes 10. This brings angles within
    // one turn past 360 back into range, on either side.
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return Mathf::Clamp(angle, min, max);
}

void OrbitCamera::Start() {
    x = transform().eulerAngles().y;
    y = 30;
}

void OrbitCamera::LateUpdate() {
    Transform* t = target.Get();
    if (!t || freeze) return;
    if (Input::GetButton("Fire2") && !EventActivator::globalFreeze) {
        // Yaw speed grows with the distance: at the default speed, one mouse unit turns 12 degrees
        // at distance 5 and 24 at distance 10. Pitch does not depend on distance and turns 2.4
        // degrees per unit.
        x += Input::GetAxis("Mouse X") * xSpeed * distance * 0.02f;
        y -= Input::GetAxis("Mouse Y") * ySpeed * 0.02f;
    }
    // Clamped outside the button test, so the limits also hold for the starting pitch and for
    // limits changed while nothing is pressed.
    y = ClampAngle(y, yMinLimit, yMaxLimit);
    Quaternion q = Quaternion::Euler(y, x, 0);
    distance =
        Mathf::Clamp(distance - Input::GetAxis("Mouse ScrollWheel") * 5, distanceMin, distanceMax);

    Vector3 centre = t->position();
    // The offset points backwards in the rotated frame, which puts the target straight ahead of
    // the camera.
    Vector3 position = centre + q * Vector3(0, 0, -distance);
    transform().SetRotation(q);
    transform().SetPosition(position);

    RaycastHit hit;
    // Only the reported hit is tested; if its collider has another tag, the camera stays at full
    // distance.
    if (Physics::Linecast(centre, position, &hit) && hit.collider &&
        hit.collider->CompareTag("Wall")) {
        // A wall nearer than the gap would put the camera past its target: it stops at the target.
        float d = std::max(0.0f, (hit.point - centre).magnitude() - kWallGap);
        // Moves back from the target along the view line, so the rotation set above still faces
        // it. A hit 3 units away gives d = 2.72.
        transform().SetPosition(centre - (q * Vector3::forward) * d);
    }
}

void OrbitCamera::Describe(Registry& r) {
    // The SetNewTarget operation is bound to the private variant that takes a GameObject, where
    // null clears the target; C++ callers use the one taking a Transform.
    r.Component<OrbitCamera>("OrbitCamera")
        .Base<Behaviour>()
        .Doc(
            "Circles the camera around target after every per-frame update: \"Fire2\" held orbits "
            "by \"Mouse X\" / \"Mouse Y\" (not while EventActivator.globalFreeze is set), \"Mouse "
            "ScrollWheel\" zooms, the pitch stays within [yMinLimit, yMaxLimit] and the distance "
            "within [distanceMin, distanceMax]; a collider tagged \"Wall\" between target and "
            "camera "
            "pulls the camera to 0.28 units in front of it. Start sets x to the camera's yaw and y "
            "to 30. Nothing moves while freeze is set or without a target.")
        .Field("target", &OrbitCamera::target, "what the camera circles")
        .Field("distance", &OrbitCamera::distance, "units from the target")
        .Field("xSpeed", &OrbitCamera::xSpeed,
               "yaw per unit of \"Mouse X\" (times distance × 0.02)")
        .Field("ySpeed", &OrbitCamera::ySpeed, "pitch per unit of \"Mouse Y\" (times 0.02)")
        .Field("yMinLimit", &OrbitCamera::yMinLimit, "lowest pitch, degrees")
        .Field("yMaxLimit", &OrbitCamera::yMaxLimit, "highest pitch, degrees")
        .Field("distanceMin", &OrbitCamera::distanceMin, "nearest zoom")
        .Field("distanceMax", &OrbitCamera::distanceMax, "farthest zoom")
        .Field("x", &OrbitCamera::x, "state: yaw, degrees")
        .Names(FieldRole::State)
        .Field("y", &OrbitCamera::y, "state: pitch, degrees")
        .Names(FieldRole::State)
        .Field("freeze", &OrbitCamera::freeze, "the camera stays where it is")
        .Op("SetNewTarget", &OrbitCamera::SetNewTargetObject)
        .Op("FreezeCamera", &OrbitCamera::FreezeCamera)
        .Op("UnFreezeCamera", &OrbitCamera::UnFreezeCamera);
}

}  // namespace sg

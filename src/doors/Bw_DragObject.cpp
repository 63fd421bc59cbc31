/*
 * Lets the pointer pick up a physics body and carry it at a fixed depth. Update works as two
 * states on isTaken: a press that hits this object records depth and offset, later frames reuse
 * both to place the body, and release turns gravity on and clears the constraints. Start has to
 * cache the Rigidbody before the first take.
 */
#include "doors/Bw_DragObject.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/rendering/Camera.h"

namespace sg {

Ref<Camera> Bw_DragObject::Cam;

void Bw_DragObject::Start() { rigidboy = GetComponent<Rigidbody>(); }

Camera* Bw_DragObject::View() const {
    if (Camera* set = Cam.Get()) return set;
    return Camera::main();
}

Vector3 Bw_DragObject::PointerPoint(const Camera& camera) const {
    Vector2 pointer = Input::mousePosition();
    return camera.ScreenToWorldPoint(Vector3(pointer.x, pointer.y, distanceZ));
}

void Bw_DragObject::Update() {
    // Taking needs the press itself, so pressing Alt while the button is already down takes
    // nothing.
    const bool take = !isTaken && Input::GetMouseButtonDown(1) && Input::GetKey(KeyCode::LeftAlt);
    if (!take && !isTaken) return;
    Camera* camera = View();
    if (!camera) return;
    if (take) {
        // The right button has no click notification of its own: pick through the pointer here.
        Vector2 pointer = Input::mousePosition();
        RaycastHit hit;
        // The collider must sit on this very object; a hit on a child's collider takes nothing.
        if (Physics::Raycast(camera->ScreenPointToRay(Vector3(pointer.x, pointer.y, 0)), &hit) &&
            &hit.collider->gameObject() == &gameObject()) {
            Rigidbody& body = *rigidboy;
            isTaken = true;
            // PointerPoint reads distanceZ, so the depth has to be stored before the offset is
            // worked out. The offset keeps the body from jumping to the pointer: with the body at
            // x 5 and the pointer point at x 4.5 it is 0.5, and the first move aims at 5 again.
            distanceZ = Vector3::Distance(camera->transform().position(), transform().position());
            offset = body.position() - PointerPoint(*camera);
            body.velocity = Vector3::zero;
            body.useGravity = false;
            body.constraints = RigidbodyConstraints::FreezeRotation;
        }
    }
    if (!isTaken) return;
    Rigidbody& body = *rigidboy;
    if (Input::GetMouseButton(1)) {
        body.MovePosition(PointerPoint(*camera) + offset);
    } else {
        body.useGravity = true;
        body.constraints = RigidbodyConstraints::None;
        isTaken = false;
    }
    // Alt matters for the take and for turning; letting go of it does not end the drag.
    if (!Input::GetKey(KeyCode::LeftAlt)) return;
    // With a frame of 0.02 s the step is 2 degrees, so an axis at 0.5 turns the object by 1
    // degree.
    const float step = kTurnSpeed * Time::deltaTime();
    if (float h = Input::GetAxis("Horizontal"); h != 0) transform().Rotate(Vector3::up, step * h);
    if (float v = Input::GetAxis("Vertical"); v != 0) transform().Rotate(Vector3::right, step * v);
}

void Bw_DragObject::Describe(Registry& r) {
    r.Component<Bw_DragObject>("Bw_DragObject")
        .Base<Behaviour>()
        .Doc(
            "Drags its Rigidbody with the pointer: left Alt + right button over its collider "
            "takes it (gravity off, rotation frozen), it follows the pointer while the button "
            "is held and drops when released; left Alt with \"Horizontal\" / \"Vertical\" turns "
            "it about its up / right axis at 100 degrees per second. Uses the main camera.")
        .Field("distanceZ", &Bw_DragObject::distanceZ, "run time: depth of the drag")
        .Names(FieldRole::State)
        .Field("isTaken", &Bw_DragObject::isTaken, "run time: being dragged")
        .Names(FieldRole::State)
        .Field("offset", &Bw_DragObject::offset, "run time: body position minus the pointer point")
        .Names(FieldRole::State)
        .Field("dir", &Bw_DragObject::dir, "not consulted");
}

}  // namespace sg

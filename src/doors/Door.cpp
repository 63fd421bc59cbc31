/*
 * Toggles a door's animation on a click. Update refreshes the distance and the pointer ray, then,
 * on a press within reach, casts that ray and plays the clip that opened selects. Start finds the
 * player that Update measures against and clears opened, so the first accepted click plays
 * "DoorOpen".
 */
#include "doors/Door.h"

#include "platform/animation/Animation.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/rendering/Camera.h"

namespace sg {

void Door::Start() {
    player = GameObject::FindWithTag("Player");
    opened = false;
}

void Door::Update() {
    distance = Vector3::Distance(transform().position(), player->transform().position());
    Camera* camera = Camera::main();
    if (!camera) return;
    Vector2 pointer = Input::mousePosition();
    ray = camera->ScreenPointToRay(Vector3(pointer.x, pointer.y, 0));
    // The limit is strict: at exactly 2 units the click is ignored. The distance runs between the
    // two transforms' positions, not to the point that was hit.
    if (!Input::GetButtonDown("Fire1") || distance >= kReach) return;
    RaycastHit hit;
    if (!Physics::Raycast(ray, &hit) || !hit.collider->CompareTag("Door")) return;
    Animation* animation = GetComponent<Animation>();
    if (!animation) {
        Debug::LogWarning(LogPrefix() + ": no Animation on its object; the click does nothing");
        return;
    }
    animation->Play(opened ? "DoorClose" : "DoorOpen");
    // Flipped only once a clip was started, so a click without an Animation leaves the state
    // alone.
    opened = !opened;
}

void Door::Describe(Registry& r) {
    r.Component<Door>("Door")
        .Base<Behaviour>()
        .Doc(
            "Plays \"DoorOpen\" / \"DoorClose\" on its own Animation when \"Fire1\" goes down "
            "while the player is within 2 units and the pointer's ray from the main camera hits "
            "any object tagged \"Door\" (every Door within reach reacts).")
        .Field("distance", &Door::distance, "run time: distance to the player")
        .Names(FieldRole::State)
        .Field("player", &Door::player, "run time: the object tagged \"Player\"")
        .Names(FieldRole::State)
        .Field("opened", &Door::opened, "run time: the last clip played was \"DoorOpen\"")
        .Names(FieldRole::State);
}

}  // namespace sg

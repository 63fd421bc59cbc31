/*
 * Turns and moves an object each frame, then reports its arrival. Update turns first, refreshes
 * the destination from destinationObject, and moves either directly or through MoveTowardsTarget;
 * both ways end in Arrive. The stopSending flag is set there and not cleared here, so it has to be
 * reset before the mover can advance a step again.
 */
#include "events/MovingLookingEvent.h"

#include "events/EventSetting.h"
#include "platform/core/Behaviour.h"
#include "platform/physics/CharacterController.h"

namespace sg {

void MovingLookingEvent::Describe(Registry& r) {
    using M = MovingLookingEvent;
    r.Component<MovingLookingEvent>("MovingLookingEvent")
        .Base<Behaviour>()
        .Doc("Moves and turns its object for the event steps; added by them when missing.")
        .Field("destinationPosition", &M::destinationPosition, "world point to move to")
        .Field("destinationObject", &M::destinationObject, "object to move toward")
        .Field("moveSpeed", &M::moveSpeed, "units per second")
        .Field("lookToRotation", &M::lookToRotation, "not read")
        .Field("lookAtObject", &M::lookAtObject, "object to turn toward")
        .Field("lookSpeed", &M::lookSpeed, "turn rate factor")
        .Field("onMoving", &M::onMoving, "moving is active")
        .Field("onLooking", &M::onLooking, "turning is active")
        .Field("useCharacterController", &M::useCharacterController,
               "move through the CharacterController")
        .Field("lockYAngle", &M::lockYAngle, "turn about the vertical axis only")
        .Field("reachDistance", &M::reachDistance, "distance at which the destination is reached")
        .Field("sendMsgWhenReact", &M::sendMsgWhenReact, "message to this object on arrival")
        .Names(FieldRole::Message)
        .Field("stopWhenReach", &M::stopWhenReach, "stop moving and turning on arrival")
        .Field("stopSending", &M::stopSending, "state: the waiting step has been told")
        .Names(FieldRole::State)
        .Field("source", &M::source, "the step that waits for the arrival");
}

void MovingLookingEvent::Update() {
    if (onLooking) {
        if (Transform* look = lookAtObject.Get()) {
            Vector3 d = look->position() - transform().position();
            // Dropping the height difference keeps the turn level, so the object does not tilt
            // toward a higher or lower target.
            if (lockYAngle) d.y = 0;
            // A direction of almost no length gives no usable rotation, as when the target is
            // straight above and lockYAngle is set; the current rotation is kept.
            if (d.sqrMagnitude() >= 1e-10f) {
                // This is the share of the remaining turn made in this frame: 0.02 s at lookSpeed
                // 5 gives 0.1, so the turn slows as it closes in. The cap of 1 stops a long frame
                // from overshooting.
                float t = std::min(Time::deltaTime() * lookSpeed, 1.0f);
                transform().SetRotation(Quaternion::Slerp(
                    transform().rotation(), Quaternion::LookRotation(d, Vector3::up), t));
            }
        }
    }
    if (!onMoving) return;
    // When Get gives null, the position copied last stays the destination.
    if (Transform* dest = destinationObject.Get()) destinationPosition = dest->position();
    if (useCharacterController) return MoveTowardsTarget(destinationPosition);
    Vector3 here = transform().position();
    float dist = Vector3::Distance(here, destinationPosition);
    // dist is measured before the step, so a step that brings the object within reach is noticed
    // on the next frame.
    if (dist >= reachDistance)
        transform().SetPosition(
            Vector3::MoveTowards(here, destinationPosition, moveSpeed * Time::deltaTime()));
    if (dist <= reachDistance) Arrive();
}

void MovingLookingEvent::MoveTowardsTarget(const Vector3& target) {
    Vector3 d = target - transform().position();
    float dist = d.magnitude();
    // Arrival is tested before the controller is looked up, so an object already in reach arrives
    // even without one.
    if (dist <= reachDistance) return Arrive();
    auto* controller = GetComponent<CharacterController>();
    if (!controller) {
        if (!warnedNoController_) {
            warnedNoController_ = true;
            Debug::LogWarning(LogPrefix() +
                              " moves through a CharacterController but its object has none");
        }
        return;
    }
    // Guards the division when dist is close to zero, which gets here only if reachDistance is
    // smaller still.
    Vector3 direction = dist > 1e-5f ? d / dist : Vector3::zero;
    controller->Move(direction * moveSpeed * Time::deltaTime());
}

void MovingLookingEvent::Arrive() {
    // The flags are cleared before the message and the step run, so a move that either of them
    // starts on this object is not cancelled afterwards.
    if (stopWhenReach) {
        onMoving = false;
        onLooking = false;
    }
    if (!sendMsgWhenReact.empty()) SendMessage(sendMsgWhenReact);
    if (EventSetting* step = source.Get(); step && !stopSending) {
        // Set before the call, so a NextEvent that leads back here does not advance the step
        // twice.
        stopSending = true;
        step->NextEvent();
    }
}

}  // namespace sg

#pragma once
// The mover that MoveObject, MoveObjectTowards and a gradual LookAtTarget step leave running on
// their target: every frame it turns toward lookAtObject and moves toward destinationPosition
// (or destinationObject), directly or through the object's CharacterController. On arrival it
// can stop, sends sendMsgWhenReact to its own object, and tells the waiting step (source) once.
// Without stopWhenReach it stays active at the destination and repeats the arrival every frame.
#include <string>

#include "platform/core/Behaviour.h"

namespace sg {

class EventSetting;
class Registry;
class Transform;

class MovingLookingEvent : public Behaviour {
public:
    Vector3 destinationPosition;  // world point; follows destinationObject when that is set
    Ref<Transform> destinationObject;
    float moveSpeed = 5;     // units per second
    Vector3 lookToRotation;  // not read
    Ref<Transform> lookAtObject;
    float lookSpeed = 5;  // turn rate factor (per second)
    bool onMoving = false;
    bool onLooking = false;
    bool useCharacterController = false;
    bool lockYAngle = false;  // turn about the vertical axis only
    float reachDistance = 0.1f;
    std::string sendMsgWhenReact;  // message to this object on arrival
    bool stopWhenReach = false;    // arrival clears onMoving and onLooking
    bool stopSending = false;      // state: the waiting step has been told
    Ref<EventSetting> source;      // the step that waits for the arrival

    // One frame of movement through the character controller toward `target`.
    void MoveTowardsTarget(const Vector3& target);
    void Update() override;

    static void Describe(Registry& r);

private:
    void Arrive();
    bool warnedNoController_ = false;
};

}  // namespace sg

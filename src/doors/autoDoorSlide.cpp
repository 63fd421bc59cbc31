/*
 * Slides door leaves between two sets of local positions, depending on whether a trigger volume is
 * occupied. The trigger callbacks keep a list of the objects inside and act only when it stops or
 * starts being empty, setting openDoors, the sound flag and the closing time. Update reads these
 * each frame and moves the leaves through MoveLeaves. Start must come first, as it records the
 * closed positions and finds the audio source.
 */
#include "doors/autoDoorSlide.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"

namespace sg {

void autoDoorSlide::Start() {
    // Update reaches the closing branch before anyone has entered; true here keeps a door that
    // never opened from playing its closing sound.
    playedCloseSound = true;
    doorSound = GetComponent<AudioSource>();
    objectsInTriggerZone.clear();
    // One slot per leaf, so that index i means the same leaf in doors and in the positions.
    doorsClosedPosition.resize(doors.size());
    for (size_t i = 0; i < doors.size(); ++i)
        if (GameObject* leaf = doors[i].Get())
            doorsClosedPosition[i] = leaf->transform().localPosition();
}

void autoDoorSlide::OnTriggerEnter(Collider& other) {
    GameObject* who = &other.gameObject();
    // Keeps each object in the list once, so an object that enters with a second collider adds no
    // entry and does not restart the opening sound.
    if (std::find(objectsInTriggerZone.begin(), objectsInTriggerZone.end(), who) !=
        objectsInTriggerZone.end())
        return;
    // Must be tested before the object is added: only the first one in opens the door, and later
    // ones find it open.
    if (objectsInTriggerZone.empty()) {
        openDoors = true;
        doorSound->clip = soundOpenDoor;
        doorSound->Play();
    }
    objectsInTriggerZone.emplace_back(who);
}

void autoDoorSlide::OnTriggerExit(Collider& other) {
    auto it =
        std::find(objectsInTriggerZone.begin(), objectsInTriggerZone.end(), &other.gameObject());
    // An exit without a matching entry ends here; erasing the end iterator would be undefined
    // behaviour.
    if (it == objectsInTriggerZone.end()) return;
    objectsInTriggerZone.erase(it);
    if (!objectsInTriggerZone.empty()) return;
    openDoors = false;
    playedCloseSound = false;
    // If the last object leaves at 10 s with a duration of 3, closing starts at 13 s. Someone
    // entering at 12 s sets openDoors again, so Update never gets to this deadline, and the next
    // exit sets a new one.
    doorCloseTime = Time::time() + doorOpenDuration;
}

void autoDoorSlide::Update() {
    if (openDoors) {
        MoveLeaves(doorsOpenPosition);
        return;
    }
    if (Time::time() < doorCloseTime) return;
    // This branch runs on every frame while the door is closed, so the flag limits the sound to
    // one play per closing.
    if (!playedCloseSound) {
        doorSound->clip = soundCloseDoor;
        doorSound->Play();
        playedCloseSound = true;
    }
    MoveLeaves(doorsClosedPosition);
}

// Moves at constant speed by turning the step into a share of the distance left. At doorSpeed 3
// and a 0.02 s frame the step is 0.06: with 0.6 to go the share is 0.1, and with 0.03 to go the
// ratio 2 is capped at 1, so the leaf lands exactly on its target. Leaves without a matching
// target stay where they are.
void autoDoorSlide::MoveLeaves(const std::vector<Vector3>& targets) {
    const float step = Time::deltaTime() * doorSpeed;
    for (size_t i = 0; i < doors.size() && i < targets.size(); ++i) {
        Transform& leaf = doors[i]->transform();
        Vector3 from = leaf.localPosition();
        float remaining = Vector3::Distance(from, targets[i]);
        // A leaf on its target stays put (dividing by the zero distance left would give NaN).
        if (remaining <= 0) continue;
        leaf.SetLocalPosition(Vector3::Lerp(from, targets[i], std::min(1.0f, step / remaining)));
    }
}

void autoDoorSlide::Describe(Registry& r) {
    r.Component<autoDoorSlide>("autoDoorSlide")
        .Base<Behaviour>()
        .Doc(
            "Sliding leaves on a trigger volume: the first object of any tag entering plays "
            "soundOpenDoor and slides every leaf to its doorsOpenPosition; doorOpenDuration "
            "seconds after the last one leaves, soundCloseDoor plays once and they slide back. "
            "Plays through the AudioSource on this object.")
        .Field("doors", &autoDoorSlide::doors, "the sliding leaves")
        .Field("doorsClosedPosition", &autoDoorSlide::doorsClosedPosition,
               "filled at start with each leaf's local position")
        .Names(FieldRole::State)
        .Field("doorsOpenPosition", &autoDoorSlide::doorsOpenPosition,
               "each leaf's open local position")
        .Field("doorSpeed", &autoDoorSlide::doorSpeed, "units per second")
        .Field("doorOpenDuration", &autoDoorSlide::doorOpenDuration,
               "seconds the leaves stay open after the last object leaves")
        .Field("soundOpenDoor", &autoDoorSlide::soundOpenDoor, "AudioClip played on opening")
        .Field("soundCloseDoor", &autoDoorSlide::soundCloseDoor, "AudioClip played on closing")
        .Field("doorCloseTime", &autoDoorSlide::doorCloseTime,
               "run time: game time the closing may begin")
        .Names(FieldRole::State)
        .Field("openDoors", &autoDoorSlide::openDoors, "run time: opening or open")
        .Names(FieldRole::State)
        .Field("playedCloseSound", &autoDoorSlide::playedCloseSound,
               "run time: this closing's sound has played")
        .Names(FieldRole::State);
}

}  // namespace sg

/*
 * Runs a swinging door or a sliding drawer as a small state machine. Start derives the open pose
 * from the pose the part has at that moment. CheckDoor, called once per use, tests planks, lock
 * and motion in that order and at most starts an unlock or a move; Update then carries the move to
 * its target and clears the motion flags. An unlock is a coroutine that ends in Unlocked, and
 * OnDisable completes it when deactivation cuts the wait short.
 */
#include "doors/DoorInteractable.h"

#include <algorithm>
#include <cmath>

#include "doors/DoorAudioManager.h"
#include "doors/DoorInventory.h"
#include "doors/DoorUIManager.h"
#include "doors/Key.h"
#include "doors/Sound.h"

namespace sg {

namespace {
// The arrival test of the swing, as the door has always measured it.
float AngleBetween(const Quaternion& a, const Quaternion& b) {
    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // dropped. Otherwise two nearly equal poses could measure close to 360 degrees instead of 0.
    float d = std::fabs(Quaternion::Dot(a, b));
    // This cutoff lies at about 0.16 degrees, so smaller differences read as exactly 0.
    if (d > 0.999999f) return 0;
    // The dot product is the cosine of half the angle, hence the doubling: 0.7071 gives 45
    // degrees, doubled to 90.
    return 2.0f * std::acos(std::min(d, 1.0f)) * Mathf::Rad2Deg;
}
}  // namespace

// The axes are those of the moving part, given in world space, so a drawer in a turned cabinet
// still slides along its own direction and the result can be added to a world position.
Vector3 DoorInteractable::GetDirection(DrawerDirection direction) const {
    const Transform& t = *doorTransform;
    switch (direction) {
        case DrawerDirection::Forward:
            return t.forward();
        case DrawerDirection::Backward:
            return -t.forward();
        case DrawerDirection::Left:
            return -t.right();
        case DrawerDirection::Right:
            return t.right();
        case DrawerDirection::Up:
            return t.up();
        case DrawerDirection::Down:
            return -t.up();
    }
    // Reached only by a value outside the enum; it then gets the world's forward axis.
    return Vector3::forward;
}

void DoorInteractable::Start() {
    // Without a moving part movable_ stays false, which keeps Update from dereferencing
    // doorTransform and makes OpenAmount return 0.
    Transform* moving = doorTransform.Get();
    if (!moving) {
        Debug::LogWarning(kNoTransform);
        return;
    }
    if (interactableType == InteractableType::Drawer) {
        // Both drawer positions are world positions fixed here, so Update aims at the place the
        // drawer had at start. Closed at (1, 0, 2), with a direction of (1, 0, 0) and a
        // slideDistance of 0.5, it opens to (1.5, 0, 2).
        closedPosition = moving->position();
        openPosition = closedPosition + GetDirection(drawerOpenDirection) * slideDistance;
        movable_ = true;
    } else if (interactableType == InteractableType::Door) {
        closedRotation = moving->rotation();
        Vector3 e = closedRotation.eulerAngles();
        // Only the yaw changes, pitch and roll are carried over. With a closed yaw of 30 and an
        // openAngle of 90, opening right gives -60 and opening left gives 120.
        openRotation =
            Quaternion::Euler(e.x, doorOpenRight ? e.y - openAngle : e.y + openAngle, e.z);
        movable_ = true;
    }
}

void DoorInteractable::CheckDoor() {
    DoorAudioManager& audio = DoorAudioManager::Instance();
    // Planks come before the lock, so a planked door never spends its key.
    if (plankCount >= 1) {
        audio.Play(doorLockedSound, 0);
        ShowLockedPrompt(doorPlankedText);
        return;
    }
    if (isLocked) {
        // A use during the unlock wait is dropped. Without this, a second use would start another
        // unlock, or show the locked prompt if the key was already removed.
        if (isUnlocking) return;
        DoorInventory& inventory = DoorInventory::Instance();
        if (inventory.HasKey(keyScriptable.get())) {
            if (removeKeyAfterUse) {
                inventory.RemoveKey(keyScriptable);
                ShowLockedPrompt(keyScriptable->keyName + " Removed");
            }
            audio.Play(doorUnlockSound, 0);
            StartCoroutine(UnlockDoor());
            return;
        }
        audio.Play(doorLockedSound, 0);
        ShowLockedPrompt(lockedDoorText);
        return;
    }
    // A use in mid-move is dropped, so a move cannot be reversed halfway and isOpening and
    // isClosing are not both set by this method.
    if (isOpening || isClosing) return;
    if (doorOpen) {
        isClosing = true;
        audio.Play(doorCloseSound, closeDelay);
        AddTranscriptLine("door", gameObject().Path() + " closing");
    } else {
        isOpening = true;
        audio.Play(doorOpenSound, openDelay);
        AddTranscriptLine("door", gameObject().Path() + " opening");
        // The flag is set even when the event has no listeners, and nothing in this class clears
        // it, so reopening does not fire the event again.
        if (!hasSpawnedItems) {
            if (!onDrawerOpen.empty()) onDrawerOpen.Invoke();
            hasSpawnedItems = true;
        }
    }
    // The motion flags tell Update which pose to head for; this one decides which move the next
    // accepted use starts.
    doorOpen = !doorOpen;
}

Routine DoorInteractable::UnlockDoor() {
    // Held for the whole wait: it makes CheckDoor ignore further uses and tells OnDisable that an
    // unlock has to be completed.
    isUnlocking = true;
    // Without a sound or a clip the unlock takes no time, rather than never ending.
    const Sound* sound = doorUnlockSound.get();
    float wait = sound && sound->clip ? sound->clip->playLength() : 0.0f;
    co_await Seconds(wait);
    Unlocked();
}

// Both ends of an unlock, the finished wait and a deactivation, come through here, so the two
// flags and the transcript line stay in step.
void DoorInteractable::Unlocked() {
    isLocked = false;
    isUnlocking = false;
    AddTranscriptLine("door", gameObject().Path() + " unlocked");
}

void DoorInteractable::OnDisable() {
    // Deactivation ends the unlock's wait (switching the behaviour off does not); the key is
    // already spent, so the unlock completes rather than leaving the door unlocking for good.
    if (isUnlocking && !gameObject().activeInHierarchy()) Unlocked();
}

// Stops at zero, so surplus calls do no harm to the count. Removing the last plank neither unlocks
// nor opens the door; that takes a later use.
void DoorInteractable::RemovePlank() {
    if (plankCount > 0) --plankCount;
}

void DoorInteractable::ShowLockedPrompt(const std::string& promptText) {
    DoorUIManager::Instance().ShowDoorText(promptText);
}

void DoorInteractable::Update() {
    if (!movable_ || (!isOpening && !isClosing)) return;
    Transform& moving = *doorTransform;
    const float dt = Time::deltaTime();
    if (interactableType == InteractableType::Door) {
        // The guard above lets a frame through only while a move runs, so not opening means
        // closing.
        const Quaternion& target = isOpening ? openRotation : closedRotation;
        // Each frame covers a share of the turn that is left, so the swing slows towards its end.
        // At openSpeed 3 and a 0.02 s frame the share is 6 percent: 90 degrees left become 84.6,
        // then about 79.5.
        Quaternion q =
            Quaternion::Slerp(moving.rotation(), target, dt * (isOpening ? openSpeed : closeSpeed));
        moving.SetRotation(q);
        // Such a swing only creeps up on its target, so it is ended by snapping to the exact pose.
        // AngleBetween already returns 0 below about 0.16 degrees, so the snap comes there and not
        // at 0.1. Until the flags are cleared, CheckDoor ignores use.
        if (AngleBetween(q, target) < 0.1f) {
            moving.SetRotation(target);
            isOpening = isClosing = false;
        }
    } else {
        const Vector3& target = isOpening ? openPosition : closedPosition;
        float speed = isOpening ? drawerOpenSpeed : drawerCloseSpeed;
        // Unlike the door, the drawer moves at constant speed: 3 units per second and a 0.02 s
        // frame make steps of 0.06, so a slide of 0.5 takes nine frames.
        Vector3 p = Vector3::MoveTowards(moving.position(), target, dt * speed);
        moving.SetPosition(p);
        // The tolerance ends the move even if rounding keeps the position from matching the target
        // exactly.
        if (Vector3::Distance(p, target) < 0.01f) {
            moving.SetPosition(target);
            isOpening = isClosing = false;
        }
    }
}

// Measured from the live pose and not from the flags, so it gives values in between during a move.
// For a door it is the shortest angle, at most 180: an openAngle of 270 reads as 90 when fully
// open.
float DoorInteractable::OpenAmount() const {
    const Transform* moving = doorTransform.Get();
    if (!moving || !movable_) return 0;
    if (interactableType == InteractableType::Door)
        return AngleBetween(moving->rotation(), closedRotation);
    return Vector3::Distance(moving->position(), closedPosition);
}

void DoorInteractable::Describe(Registry& r) {
    r.Enum<InteractableType>("InteractableType", {{"Door", InteractableType::Door},
                                                  {"Drawer", InteractableType::Drawer}});
    // The names are listed by hand, so a new direction needs a row here as well as a case in
    // GetDirection.
    r.Enum<DrawerDirection>("DrawerDirection", {{"Forward", DrawerDirection::Forward},
                                                {"Backward", DrawerDirection::Backward},
                                                {"Left", DrawerDirection::Left},
                                                {"Right", DrawerDirection::Right},
                                                {"Up", DrawerDirection::Up},
                                                {"Down", DrawerDirection::Down}});
    r.Component<DoorInteractable>("DoorInteractable")
        .Base<Behaviour>()
        .Doc(
            "A door or drawer used through the look ray (a DoorItem of doorType Door on the same "
            "object). Use, in this order: planked (plankCount 1 or more) plays doorLockedSound and "
            "shows doorPlankedText; locked without the key plays doorLockedSound and shows "
            "lockedDoorText; locked with the key plays doorUnlockSound and unlocks after its "
            "clip's length (the next use opens); moving ignores use; else it opens or closes. "
            "Needs the DoorInventory, DoorUIManager and DoorAudioManager. Transcript: \"door: "
            "<path> opening\" / \"closing\" / \"unlocked\".")
        .Field("interactableType", &DoorInteractable::interactableType,
               "Door (swings) or Drawer (slides)")
        .Field("doorTransform", &DoorInteractable::doorTransform,
               "Transform that moves; its pose at start is the closed one")
        .Field("doorOpenRight", &DoorInteractable::doorOpenRight,
               "door: true turns the yaw by -openAngle, false by +openAngle")
        .Field("openAngle", &DoorInteractable::openAngle, "door: degrees of the swing")
        .Field("openSpeed", &DoorInteractable::openSpeed,
               "door: each frame turns the fraction frame time x openSpeed of what is left")
        .Field("closeSpeed", &DoorInteractable::closeSpeed, "door: the same when closing")
        .Field("drawerOpenDirection", &DoorInteractable::drawerOpenDirection,
               "drawer: own axis it slides out along (Forward, Backward, Left, Right, Up, Down)")
        .Field("drawerOpenSpeed", &DoorInteractable::drawerOpenSpeed,
               "drawer: units per second out")
        .Field("drawerCloseSpeed", &DoorInteractable::drawerCloseSpeed,
               "drawer: units per second in")
        .Field("slideDistance", &DoorInteractable::slideDistance, "drawer: units it slides out")
        .Field("plankCount", &DoorInteractable::plankCount,
               "planks still nailed over it; planks lower it")
        .Field("doorPlankedText", &DoorInteractable::doorPlankedText, "prompt while planked")
        .Field("isLocked", &DoorInteractable::isLocked, "locked until keyScriptable is used")
        .Field("lockedDoorText", &DoorInteractable::lockedDoorText,
               "prompt when locked and the key is not held")
        .Field("doorLockedSound", &DoorInteractable::doorLockedSound,
               "Sound when planked or locked")
        .Field("keyScriptable", &DoorInteractable::keyScriptable, "the Key asset that unlocks it")
        .Field("removeKeyAfterUse", &DoorInteractable::removeKeyAfterUse,
               "unlocking takes the key (and its slot) away and shows \"<keyName> Removed\"")
        .Field("doorUnlockSound", &DoorInteractable::doorUnlockSound,
               "Sound on unlocking; its clip's length is the unlock time (none: no wait)")
        .Field("doorOpenSound", &DoorInteractable::doorOpenSound, "Sound on opening")
        .Field("openDelay", &DoorInteractable::openDelay, "seconds before the opening sound")
        .Field("doorCloseSound", &DoorInteractable::doorCloseSound, "Sound on closing")
        .Field("closeDelay", &DoorInteractable::closeDelay, "seconds before the closing sound")
        .Field("onDrawerOpen", &DoorInteractable::onDrawerOpen,
               "scene event fired on the first opening only (wire ItemSpawner.SpawnItems here)")
        .Field("hasSpawnedItems", &DoorInteractable::hasSpawnedItems,
               "run time: the first opening happened")
        .Names(FieldRole::State)
        .Field("isUnlocking", &DoorInteractable::isUnlocking, "run time: the unlock time runs")
        .Names(FieldRole::State)
        .Field("isOpening", &DoorInteractable::isOpening, "run time: moving to the open pose")
        .Names(FieldRole::State)
        .Field("isClosing", &DoorInteractable::isClosing, "run time: moving to the closed pose")
        .Names(FieldRole::State)
        .Field("doorOpen", &DoorInteractable::doorOpen,
               "run time: open or moving to open (flips when a move starts)")
        .Names(FieldRole::State)
        .Op("CheckDoor", &DoorInteractable::CheckDoor)
        .Op("RemovePlank", &DoorInteractable::RemovePlank)
        .Op("ShowLockedPrompt", &DoorInteractable::ShowLockedPrompt);
}

}  // namespace sg

/*
 * Opens and closes cabinets and drawers through two animator states and lets the player click
 * them. Interaksi, Open and Close act at once, while ObjectClicked waits for the last move to end
 * and can carry a linked object along. SimplePlayerUse turns a key press into a ray and broadcasts
 * the click message to what it hits. Each object keeps its own open flag and a copy of the linked
 * one's, so a click updates the flags on both sides. Start finds the animators that the other
 * methods use.
 */
#include "doors/SimpleOpenClose.h"

#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace sg {

namespace {
const MessageId kObjectClicked = MessageId::Of("ObjectClicked");  // interned once
}  // namespace

void SimpleOpenClose::Start() {
    myAnimator = GetComponentInParent<Animator>();
    if (!player) {
        if (GameObject* p = GameObject::FindWithTag("Player")) player = &p->transform();
    }
    if (GameObject* inside = objectInsideDrawer.Get()) inside->SetActive(false);
    // Normalized time 1 is the end of the state, so an object that starts open shows its final
    // pose without playing the move.
    if (objectOpen) myAnimator->Play("Open", 0, 1);
    // Cleared first and set only when a SimpleOpenClose is found, so a linked object without one
    // counts as no link and ObjectClicked takes its short path.
    hasAdditional = false;
    if (GameObject* linked = animateAdditional.Get()) {
        if (auto* other = linked->GetComponent<SimpleOpenClose>()) {
            additionalAnimator = other->GetComponentInParent<Animator>();
            hasAdditional = true;
            // Start does not change objectOpen, so this copy is right whichever of the two objects
            // starts first.
            objectOpenAdditional = other->objectOpen;
        }
    }
}

// Does not look at the animation's progress: a call in the middle of a move reverses the flag and
// starts the other state from its beginning.
void SimpleOpenClose::Interaksi() {
    if (objectOpen)
        Close();
    else
        Open();
}

void SimpleOpenClose::Open() {
    // The explicit time 0 plays the state from its beginning even when it is already the current
    // one.
    myAnimator->Play("Open", 0, 0);
    objectOpen = true;
    if (GameObject* inside = objectInsideDrawer.Get()) inside->SetActive(true);
}

void SimpleOpenClose::Close() {
    myAnimator->Play("Close", 0, 0);
    objectOpen = false;
    if (GameObject* inside = objectInsideDrawer.Get()) inside->SetActive(false);
}

void SimpleOpenClose::ObjectClicked() {
    Animator& animator = *myAnimator;
    myNormalizedTime = animator.GetCurrentAnimatorStateInfo(0).normalizedTime;
    // Normalized time is the played share of the state: at 0.4 the click is dropped, at 1 or above
    // it goes through. This keeps the flags from changing in the middle of a move.
    if (myNormalizedTime < 1) return;  // the last move is still running
    if (!hasAdditional) {
        animator.Play(objectOpen ? "Close" : "Open");
        objectOpen = !objectOpen;
        return;
    }
    // The linked component is looked up on each click, since Start keeps only its animator and a
    // copy of its flag.
    auto* linked = animateAdditional->GetComponent<SimpleOpenClose>();
    if (objectOpen) {
        animator.Play("Close");
        objectOpen = false;
        // The linked object's copy describes this one, so it must follow objectOpen; otherwise a
        // later click on the other object would decide from an old state.
        if (linked) linked->objectOpenAdditional = false;
        // The linked object moves only if it is open too. With both open, one click closes both
        // and leaves all four flags false; with the other already closed, only this one moves and
        // the pair agrees again.
        if (objectOpenAdditional) {
            additionalAnimator->Play("Close");
            objectOpenAdditional = false;
            if (linked) linked->objectOpen = false;
        }
    } else {
        animator.Play("Open");
        objectOpen = true;
        if (linked) linked->objectOpenAdditional = true;
        // Mirror of the closing case: a linked object that is already open stays as it is and does
        // not replay its move.
        if (!objectOpenAdditional) {
            additionalAnimator->Play("Open");
            objectOpenAdditional = true;
            if (linked) linked->objectOpen = true;
        }
    }
}

void SimplePlayerUse::Update() {
    if (Input::GetKeyDown(OpenClose)) {
        Transform& eye = mainCamera->transform();
        RaycastHit hit;
        if (Physics::Raycast(eye.position(), eye.forward(), &hit, kReach)) {
            GameObject& target = hit.collider->gameObject();
            // The component must sit on the very object whose collider was hit; a hit on a child's
            // collider finds none and does nothing.
            if (target.GetComponent<SimpleOpenClose>()) target.BroadcastMessage(kObjectClicked);
        }
    }
    if (Input::GetKeyDown(Flashlight)) {
        GameObject& light = *flashlight;
        // activeSelf is the object's own switch, not its visibility, so the toggle alternates even
        // under an inactive parent.
        light.SetActive(!light.activeSelf());
    }
}

void SimpleOpenClose::Describe(Registry& r) {
    r.Component<SimpleOpenClose>("SimpleOpenClose")
        .Base<Behaviour>()
        .Doc(
            "A cabinet or drawer with animator states \"Open\" and \"Close\" (layer 0). "
            "Interaksi/Open/Close also show or hide objectInsideDrawer; the \"ObjectClicked\" "
            "message (from SimplePlayerUse) toggles it once the last move has finished "
            "(normalized time 1), moving a linked animateAdditional with it.")
        .Field("myAnimator", &SimpleOpenClose::myAnimator,
               "run time: own Animator, else the nearest in the parents")
        .Names(FieldRole::State)
        .Field("additionalAnimator", &SimpleOpenClose::additionalAnimator,
               "run time: the linked object's Animator")
        .Names(FieldRole::State)
        .Field("objectOpen", &SimpleOpenClose::objectOpen,
               "open (at start: jumps to the end of \"Open\")")
        .Field("objectOpenAdditional", &SimpleOpenClose::objectOpenAdditional,
               "run time: the linked object is open")
        .Names(FieldRole::State)
        .Field("animateAdditional", &SimpleOpenClose::animateAdditional,
               "a linked object with its own SimpleOpenClose that moves with this one")
        .Field("hasAdditional", &SimpleOpenClose::hasAdditional,
               "run time: a valid linked object exists")
        .Names(FieldRole::State)
        .Field("myNormalizedTime", &SimpleOpenClose::myNormalizedTime,
               "run time: normalized time of the current state at the last click")
        .Names(FieldRole::State)
        .Field("player", &SimpleOpenClose::player,
               "Transform of the player (the \"Player\" object when unset); not used")
        .Field("interactionDistance", &SimpleOpenClose::interactionDistance, "not used")
        .Field("objectInsideDrawer", &SimpleOpenClose::objectInsideDrawer,
               "contents shown only while open")
        .Op("Interaksi", &SimpleOpenClose::Interaksi)
        .Op("Open", &SimpleOpenClose::Open)
        .Op("Close", &SimpleOpenClose::Close)
        .Op("ObjectClicked", &SimpleOpenClose::ObjectClicked);
}

// The 2.3 units in the text below are typed by hand and must be changed together with kReach.
void SimplePlayerUse::Describe(Registry& r) {
    r.Component<SimplePlayerUse>("SimplePlayerUse")
        .Base<Behaviour>()
        .Doc(
            "On the player: OpenClose casts a ray of 2.3 units from mainCamera along its forward "
            "axis and sends \"ObjectClicked\" to the SimpleOpenClose object it hits (and its "
            "children); Flashlight shows or hides flashlight.")
        .Field("mainCamera", &SimplePlayerUse::mainCamera, "object the ray starts from")
        .Field("objectClicked", &SimplePlayerUse::objectClicked, "not used")
        .Field("flashlight", &SimplePlayerUse::flashlight, "object the Flashlight key toggles")
        .Field("OpenClose", &SimplePlayerUse::OpenClose, "KeyCode that uses")
        .Field("Flashlight", &SimplePlayerUse::Flashlight, "KeyCode that toggles the flashlight");
}

}  // namespace sg

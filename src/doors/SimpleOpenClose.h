#pragma once
// Cabinets and drawers with animator states "Open" and "Close", optionally linked to a second
// one that moves with them, and the player-side SimplePlayerUse that clicks them through a short
// ray from the camera.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Input.h"

namespace sg {

class Animator;

class SimpleOpenClose : public Behaviour {
public:
    Ref<Animator> myAnimator;          // own, else the nearest in the parents
    Ref<Animator> additionalAnimator;  // the linked object's animator
    bool objectOpen = false;
    bool objectOpenAdditional = false;  // the linked object is open
    Ref<GameObject> animateAdditional;  // a linked object with its own SimpleOpenClose
    bool hasAdditional = false;
    float myNormalizedTime = 0;          // of the current state at the last click
    Ref<Transform> player;               // the object tagged "Player" when unset; not used further
    float interactionDistance = 3;       // not used
    Ref<GameObject> objectInsideDrawer;  // shown only while open

    void Start() override;

    void Interaksi();
    void Open();
    void Close();
    void ObjectClicked();

    static void Describe(Registry& r);
};

class SimplePlayerUse : public Behaviour {
public:
    Ref<GameObject> mainCamera;
    Ref<GameObject> objectClicked;  // not used
    Ref<GameObject> flashlight;
    KeyCode OpenClose = KeyCode::None;
    KeyCode Flashlight = KeyCode::None;

    void Update() override;

    static constexpr float kReach = 2.3f;

    static void Describe(Registry& r);
};

}  // namespace sg

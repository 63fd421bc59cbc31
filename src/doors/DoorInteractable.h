#pragma once
// A door that swings about its vertical axis or a drawer that slides along one of its own axes,
// used through the look ray (DoorItem). It can be blocked by planks and locked until the player
// holds its Key; the first opening fires onDrawerOpen.
#include <cstdint>
#include <string>

#include "platform/core/Asset.h"
#include "platform/core/Behaviour.h"

namespace sg {

class Key;
class Sound;

class DoorInteractable : public Behaviour {
public:
    enum class InteractableType : int32_t { Door = 0, Drawer = 1 };
    enum class DrawerDirection : int32_t {
        Forward = 0,
        Backward = 1,
        Left = 2,
        Right = 3,
        Up = 4,
        Down = 5
    };

    InteractableType interactableType = InteractableType::Door;
    Ref<Transform> doorTransform;  // the part that moves
    bool doorOpenRight = true;
    float openAngle = 90;  // degrees
    float openSpeed = 3;   // fraction of the remaining turn per second
    float closeSpeed = 3;
    DrawerDirection drawerOpenDirection = DrawerDirection::Forward;
    float drawerOpenSpeed = 3;   // units per second
    float drawerCloseSpeed = 3;  // units per second
    float slideDistance = 0.5f;  // units
    int plankCount = 0;
    std::string doorPlankedText = "Blocked by Planks";
    bool isLocked = false;
    std::string lockedDoorText = "Locked";
    AssetRef<Sound> doorLockedSound;
    AssetRef<Key> keyScriptable;
    bool removeKeyAfterUse = false;
    AssetRef<Sound> doorUnlockSound;  // its clip's length is the unlock time
    AssetRef<Sound> doorOpenSound;
    float openDelay = 0;  // seconds
    AssetRef<Sound> doorCloseSound;
    float closeDelay = 0.8f;  // seconds
    SceneEvent onDrawerOpen;
    bool hasSpawnedItems = false;
    Vector3 closedPosition;
    Vector3 openPosition;
    bool isUnlocking = false;
    bool isOpening = false;
    bool isClosing = false;
    Quaternion closedRotation;
    Quaternion openRotation;
    bool doorOpen = false;

    void Start() override;
    void Update() override;
    void OnDisable() override;

    void CheckDoor();
    void RemovePlank();
    void ShowLockedPrompt(const std::string& promptText);
    Vector3 GetDirection(DrawerDirection direction) const;
    Routine UnlockDoor();

    // Degrees the door has turned from its closed pose, or how far the drawer is out.
    float OpenAmount() const;
    bool movable() const { return movable_; }

    static constexpr const char* kNoTransform = "Door Transform not set in the DoorController";

    static void Describe(Registry& r);

private:
    void Unlocked();
    bool movable_ = false;  // set up with a doorTransform and a known type
};

}  // namespace sg

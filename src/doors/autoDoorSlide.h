#pragma once
// Sliding door leaves that open while anything is inside the trigger volume and slide back
// doorOpenDuration seconds after the last one leaves, with an open and a close sound.
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Asset.h"
#include "platform/core/Behaviour.h"

namespace sg {

class AudioSource;

class autoDoorSlide : public Behaviour {
public:
    std::vector<Ref<GameObject>> objectsInTriggerZone;  // run time: objects inside the volume
    std::vector<Ref<GameObject>> doors;                 // the sliding leaves
    std::vector<Vector3> doorsClosedPosition;           // each leaf's local position at start
    std::vector<Vector3> doorsOpenPosition;             // each leaf's open local position
    float doorSpeed = 3;                                // units per second
    float doorOpenDuration = 3;                         // seconds open after the last object leaves
    AssetRef<AudioClip> soundOpenDoor;
    AssetRef<AudioClip> soundCloseDoor;
    Ref<AudioSource> doorSound;  // run time: the AudioSource of this object
    float doorCloseTime = 0;     // game time from which the leaves close
    bool openDoors = false;
    bool playedCloseSound = true;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    static void Describe(Registry& r);

private:
    void MoveLeaves(const std::vector<Vector3>& targets);
};

}  // namespace sg

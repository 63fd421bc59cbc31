#pragma once
// One-time trigger effects: the first qualifying contact switches the volume's own collider off
// and plays a sound where the volume stands. TriggerSound answers only an object named exactly
// "_FPSPlayer" (the first-person rig, by name, not by tag); TriggerAnimSound answers the tag
// "Player" and also plays its object's legacy animation.
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"

namespace sg {

class TriggerSound : public Behaviour {
public:
    static constexpr const char* kFirstPersonName = "_FPSPlayer";

    AssetRef<AudioClip> m_Sound;  // optional

    void OnTriggerEnter(Collider& other) override;

    static void Describe(Registry& r);

protected:
    // Switches the first collider of this object off (nothing re-arms it).
    void Spend();
    void PlayHere();
};

class TriggerAnimSound : public TriggerSound {
public:
    void OnTriggerEnter(Collider& other) override;

    static void Describe(Registry& r);
};

}  // namespace sg

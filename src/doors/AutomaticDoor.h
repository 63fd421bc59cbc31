#pragma once
// Two-sided doors that play a legacy animation clip per side. DoorTrigger volumes at each side
// report a player or enemy entering and leaving; an AutomaticDoor opens when one enters, a
// SemiAutomaticDoor only when told (OpenSesame) and refuses to close while anyone is inside a
// volume. Either can start locked, jammed or unpowered, with its volumes off until Unlock or
// SetPower.
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Asset.h"
#include "platform/core/Behaviour.h"

namespace sg {

class Animation;
class AutomaticDoor;

class DoorTrigger : public Behaviour {
public:
    int triggerID = 0;                   // 0 side A, 1 side B
    Ref<AutomaticDoor> m_automaticDoor;  // told of entries and exits; none on semi-automatic doors
    bool m_actorOnTrigger = false;       // run time: a player or enemy is inside

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    static void Describe(Registry& r);
};

// What both kinds share: fields, set-up, opening, closing, Unlock and SetPower.
class TwoSidedDoor : public Behaviour {
public:
    Ref<Animation> m_doorAnimation;
    Ref<DoorTrigger> m_triggerA;
    Ref<DoorTrigger> m_triggerB;
    Ref<GameObject> m_triggersParent;  // active only while the door can work
    std::string m_open_A_Name;
    std::string m_open_B_Name;
    std::string m_close_A_Name;
    std::string m_close_B_Name;
    bool m_locked = false;
    bool m_jamned = false;
    bool m_needPower = false;
    int m_keyId = 0;  // carried; not consulted
    int m_state = 0;  // 0 closed, 1 opened from side A, 2 opened from side B
    AssetRef<AudioClip> m_openSound;
    AssetRef<AudioClip> m_closeSound;
    AssetRef<AudioClip> m_unlockSound;

    void Awake() override;

    void Unlock();
    void SetPower();

protected:
    void Open(int triggerId);
    void Close();

    template <class D>
    static void DescribeShared(TypeBuilder<D>& b);

private:
    Routine UnlockAfterASecond();
};

class AutomaticDoor : public TwoSidedDoor {
public:
    void ActorEnterOnTrigger(int triggerId) { Open(triggerId); }
    void ActorExitTrigger(int) { Close(); }

    static void Describe(Registry& r);
};

class SemiAutomaticDoor : public TwoSidedDoor {
public:
    void OpenSesame(int triggerId) { Open(triggerId); }
    void CloseSesame(int) { Close(); }
    // Entering a volume never opens a semi-automatic door.
    void ActorEnterOnTrigger(int) {}
    void ActorExitTrigger(int) { Close(); }

    static void Describe(Registry& r);
};

}  // namespace sg

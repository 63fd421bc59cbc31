/*
 * Runs two-sided doors from trigger volumes and direct calls. A DoorTrigger passes its side number
 * to its door, and both door kinds end up in the shared Open and Close, which play the sound and
 * clip and update m_state. That state remembers the opening side, so that closing can play the
 * matching clip. The volumes hang under one parent object, which Awake switches by the door's
 * flags and which Unlock and SetPower turn on later.
 */
#include "doors/AutomaticDoor.h"

#include "platform/animation/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"

namespace sg {

namespace {
// Tags alone decide who counts as an actor; both handlers ignore any other collider.
bool IsActor(const Collider& other) {
    return other.CompareTag("Player") || other.CompareTag("Enemy");
}
}  // namespace

void DoorTrigger::OnTriggerEnter(Collider& other) {
    if (!IsActor(other)) return;
    m_actorOnTrigger = true;
    // The flag above is kept even when no AutomaticDoor is set, because Close reads it straight
    // from the trigger, also for a SemiAutomaticDoor.
    if (AutomaticDoor* door = m_automaticDoor.Get()) door->ActorEnterOnTrigger(triggerID);
}

void DoorTrigger::OnTriggerExit(Collider& other) {
    if (!IsActor(other)) return;
    // Must be cleared before the door is told: Close checks this flag and would otherwise refuse
    // to close.
    m_actorOnTrigger = false;
    if (AutomaticDoor* door = m_automaticDoor.Get()) door->ActorExitTrigger(triggerID);
}

// Overrides whatever active state the scene gave the parent; one raised flag of the three is
// enough to turn the volumes off.
void TwoSidedDoor::Awake() { m_triggersParent->SetActive(!m_locked && !m_jamned && !m_needPower); }

void TwoSidedDoor::Open(int triggerId) {
    // Only a closed door opens. Entering side B while it stands open from side A leaves m_state at
    // 1, so the A clip still closes it.
    if (m_locked || m_state != 0) return;
    // Other side numbers are dropped before any sound or clip plays, so m_state can only become 1
    // or 2 below.
    if (triggerId != 0 && triggerId != 1) return;
    AudioSource::PlayClipAtPoint(m_openSound, transform().position());
    m_doorAnimation->Play(triggerId == 0 ? m_open_A_Name : m_open_B_Name);
    // Side 0 is stored as 1 and side 1 as 2, because 0 already means closed.
    m_state = triggerId == 0 ? 1 : 2;
    AddTranscriptLine("door", gameObject().Path() +
                                  (m_state == 1 ? " opened from side A" : " opened from side B"));
}

void TwoSidedDoor::Close() {
    if (m_locked) return;
    // One actor flag per volume: someone still inside keeps the door open.
    if (m_triggerA->m_actorOnTrigger || m_triggerB->m_actorOnTrigger) return;
    // Reached when an actor leaves a volume of a door that was never opened, as can happen with a
    // SemiAutomaticDoor; no sound or clip is played then.
    if (m_state == 0) return;
    AudioSource::PlayClipAtPoint(m_closeSound, transform().position());
    // Reads m_state before it is reset below, since it tells which opening has to be undone.
    m_doorAnimation->Play(m_state == 1 ? m_close_A_Name : m_close_B_Name);
    m_state = 0;
    AddTranscriptLine("door", gameObject().Path() + " closed");
}

void TwoSidedDoor::Unlock() {
    if (m_unlockSound) AudioSource::PlayClipAtPoint(m_unlockSound, transform().position());
    // The door is still locked when Unlock returns; the coroutine lifts the lock after the wait.
    StartCoroutine(UnlockAfterASecond());
}

Routine TwoSidedDoor::UnlockAfterASecond() {
    co_await Seconds(1);
    // The lock is lifted before the volumes come on, so that an entry they report meets a door
    // that Open will accept.
    m_locked = false;
    m_jamned = false;
    m_triggersParent->SetActive(true);
}

// Takes effect at once, without the one-second wait of Unlock.
void TwoSidedDoor::SetPower() {
    m_needPower = false;
    m_triggersParent->SetActive(true);
}

// Registers the fields and operations common to both doors under the concrete type D. D must
// supply ActorEnterOnTrigger and ActorExitTrigger itself, because TwoSidedDoor declares neither.
// The body stands in this source file, so the Describe methods that use it belong here too.
template <class D>
void TwoSidedDoor::DescribeShared(TypeBuilder<D>& b) {
    b.Field("m_doorAnimation", &D::m_doorAnimation, "Animation that plays the four clips")
        .Field("m_triggerA", &D::m_triggerA, "DoorTrigger of side A")
        .Field("m_triggerB", &D::m_triggerB, "DoorTrigger of side B")
        .Field("m_triggersParent", &D::m_triggersParent,
               "parent of both volumes; active exactly when the door is neither locked, jammed nor "
               "unpowered")
        .Field("m_open_A_Name", &D::m_open_A_Name, "clip that opens the door away from side A")
        .Field("m_open_B_Name", &D::m_open_B_Name, "clip that opens the door away from side B")
        .Field("m_close_A_Name", &D::m_close_A_Name, "clip that closes it after an A opening")
        .Field("m_close_B_Name", &D::m_close_B_Name, "clip that closes it after a B opening")
        .Field("m_locked", &D::m_locked, "locked: neither opens nor closes")
        .Field("m_jamned", &D::m_jamned, "jammed: volumes off until Unlock")
        .Field("m_needPower", &D::m_needPower, "unpowered: volumes off until SetPower")
        .Field("m_keyId", &D::m_keyId, "carried; not consulted")
        .Field("m_state", &D::m_state, "run time: 0 closed, 1 opened from side A, 2 from side B")
        .Names(FieldRole::State)
        .Field("m_openSound", &D::m_openSound, "AudioClip played at the door on opening")
        .Field("m_closeSound", &D::m_closeSound, "AudioClip played at the door on closing")
        .Field("m_unlockSound", &D::m_unlockSound, "AudioClip played at the door by Unlock")
        .Op("Unlock", &D::Unlock)
        .Op("SetPower", &D::SetPower)
        .Op("ActorEnterOnTrigger", &D::ActorEnterOnTrigger)
        .Op("ActorExitTrigger", &D::ActorExitTrigger);
}

void DoorTrigger::Describe(Registry& r) {
    r.Component<DoorTrigger>("DoorTrigger")
        .Base<Behaviour>()
        .Doc(
            "A trigger volume at one side of a two-sided door: a collider tagged \"Player\" or "
            "\"Enemy\" entering or leaving sets or clears m_actorOnTrigger and tells "
            "m_automaticDoor with triggerID.")
        .Field("triggerID", &DoorTrigger::triggerID, "0 for side A, 1 for side B")
        .Field("m_automaticDoor", &DoorTrigger::m_automaticDoor,
               "AutomaticDoor it reports to (leave unset on a SemiAutomaticDoor)")
        .Field("m_actorOnTrigger", &DoorTrigger::m_actorOnTrigger,
               "run time: a player or enemy is inside")
        .Names(FieldRole::State);
}

void AutomaticDoor::Describe(Registry& r) {
    auto b = r.Component<AutomaticDoor>("AutomaticDoor")
                 .Base<Behaviour>()
                 .Doc(
                     "A two-sided door that opens (clip of the side entered) when a player or "
                     "enemy enters a DoorTrigger while closed, and closes when both volumes are "
                     "empty. Unlock (1 s after its call) and SetPower switch its volumes on. "
                     "Transcript: \"door: <path> opened from side A|B\" / \"closed\".");
    DescribeShared(b);
}

void SemiAutomaticDoor::Describe(Registry& r) {
    auto b = r.Component<SemiAutomaticDoor>("SemiAutomaticDoor")
                 .Base<Behaviour>()
                 .Doc(
                     "A two-sided door opened by OpenSesame(side) and closed by CloseSesame or a "
                     "volume's exit, never while someone stands in either DoorTrigger.");
    DescribeShared(b);
    // CloseSesame takes a side number like OpenSesame but ignores it, as Close looks at both
    // volumes.
    b.Op("OpenSesame", &SemiAutomaticDoor::OpenSesame)
        .Op("CloseSesame", &SemiAutomaticDoor::CloseSesame);
}

}  // namespace sg

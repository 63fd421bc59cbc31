/*
 * Plays one-time effects when a qualifying object enters a trigger volume. Each OnTriggerEnter
 * filters the other collider first, then calls Spend, and only then plays anything.
 * TriggerAnimSound reuses the clip, Spend and PlayHere of its base, but has its own filter and
 * adds the animation.
 */
#include "audio/TriggerSound.h"

#include "platform/animation/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"

namespace sg {

void TriggerSound::Spend() {
    // With no collider on this object nothing is switched off, and the caller carries on.
    if (Collider* own = GetComponent<Collider>()) own->SetEnabled(false);
}

void TriggerSound::PlayHere() { AudioSource::PlayClipAtPoint(m_Sound, transform().position()); }

void TriggerSound::OnTriggerEnter(Collider& other) {
    if (other.gameObject().name != kFirstPersonName) return;
    // Comes before the check of m_Sound, so a volume without a clip is used up as well.
    Spend();
    if (m_Sound) PlayHere();
}

void TriggerAnimSound::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player")) return;
    Spend();
    if (Animation* animation = GetComponent<Animation>())
        animation->Play();
    else
        Debug::LogWarning(LogPrefix() + ": no Animation on this object; nothing to animate");
    // Runs whether or not an Animation was found: a missing animation does not silence the sound.
    if (m_Sound)
        PlayHere();
    else
        Debug::LogError("TriggerAnimSound: Sound not specified for - " + gameObject().name);
}

void TriggerSound::Describe(Registry& r) {
    r.Component<TriggerSound>("TriggerSound")
        .Base<Behaviour>()
        .Doc(
            "Trigger volume, once: the first collider whose object is named exactly \"_FPSPlayer\" "
            "(the name, not the tag) switches this object's first collider off and plays m_Sound "
            "here. Every other contact is ignored.")
        .Field("m_Sound", &TriggerSound::m_Sound, "AudioClip played at this object; optional");
}

void TriggerAnimSound::Describe(Registry& r) {
    r.Component<TriggerAnimSound>("TriggerAnimSound")
        .Base<TriggerSound>()
        .Doc(
            "Trigger volume, once: the first collider tagged \"Player\" switches this object's "
            "first "
            "collider off, plays the default clip of its Animation and plays m_Sound here; without "
            "m_Sound the error \"TriggerAnimSound: Sound not specified for - <object name>\".");
}

}  // namespace sg

/*
 * Toggles a door between two named clips, with one flag that picks both the clip and the sound of
 * each move.
 */
#include "doors/Pintu.h"

#include "platform/animation/Animation.h"
#include "platform/audio/AudioSource.h"

namespace sg {

void Pintu::Interact() {
    Animation& animation = *m_doorAnimation;
    // A use during a clip is dropped, not queued, so the flag can't flip while the door is halfway
    // through a move.
    if (animation.isPlaying()) return;
    // Flipped before the two choices below, which read the new state: a door at false becomes true
    // and gets the opening clip and openSound.
    m_isOpen = !m_isOpen;
    animation.Play(m_isOpen ? m_openDoorAnimationName : m_closeDoorAnimationName);
    AudioSource::PlayClipAtPoint(m_isOpen ? openSound : closeSound, transform().position());
}

void Pintu::Describe(Registry& r) {
    r.Component<Pintu>("Pintu")
        .Base<Behaviour>()
        .Doc(
            "A door toggled by Interact: plays m_openDoorAnimationName with openSound or "
            "m_closeDoorAnimationName with closeSound (one-shots at the door); does nothing "
            "while its Animation plays any clip.")
        .Field("m_doorAnimation", &Pintu::m_doorAnimation, "Animation that plays the clips")
        .Field("m_openDoorAnimationName", &Pintu::m_openDoorAnimationName, "clip that opens it")
        .Field("m_closeDoorAnimationName", &Pintu::m_closeDoorAnimationName, "clip that closes it")
        .Field("m_isOpen", &Pintu::m_isOpen, "open")
        .Field("openSound", &Pintu::openSound, "AudioClip played at the door on opening")
        .Field("closeSound", &Pintu::closeSound, "AudioClip played at the door on closing")
        .Field("unlockSound", &Pintu::unlockSound, "AudioClip carried; not used")
        .Op("Interact", &Pintu::Interact);
}

}  // namespace sg

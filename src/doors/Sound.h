#pragma once
// A sound of the door kit: a clip with a base volume and pitch and their random spread. Shared
// by identity: every user of one Sound plays through the one audio source that the door audio
// made for it.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/core/Asset.h"
#include "platform/core/Ref.h"

namespace sg {

class AudioSource;
class Registry;

class Sound : public Asset {
public:
    AssetRef<AudioClip> clip;
    float volume = 0.75f;         // 0..1
    float volumeVariance = 0.1f;  // total relative spread, 0..1
    float pitch = 1;              // 0.1..3
    float pitchVariance = 0.1f;   // total relative spread, 0..1
    bool loop = false;
    bool isPlaying = false;                // carried; not consulted
    AssetRef<AudioMixerGroup> mixerGroup;  // carried; the door audio's own group applies
    Ref<AudioSource> source;               // made by the door audio; empty until then

    // How warnings name the asset: "'id' (Sound)".
    std::string Printable() const;

    static void Describe(Registry& r);
};

}  // namespace sg

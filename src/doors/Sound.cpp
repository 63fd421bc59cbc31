/*
 * Describes the door-kit sound asset to the registry and gives it a printable name for messages.
 */
#include "doors/Sound.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Reflection.h"

namespace sg {

// An asset named latch prints as 'latch' (Sound).
std::string Sound::Printable() const { return "'" + name + "' (Sound)"; }

// With the defaults, a volume of 0.75 and a variance of 0.1 span 0.75 x 0.95 to 0.75 x 1.05, about
// 0.71 to 0.79. The source handle has no entry here, as it is filled at run time.
void Sound::Describe(Registry& r) {
    r.AssetType<Sound>("Sound")
        .Doc(
            "A door-kit sound, played by the DoorAudioManager that lists it in its sounds. Each "
            "play draws its volume and pitch within the spreads.")
        .Field("clip", &Sound::clip, "AudioClip asset that is played")
        .Field("volume", &Sound::volume, "base volume, 0 to 1")
        .Field("volumeVariance", &Sound::volumeVariance,
               "total relative spread of the volume, 0 to 1: volume x (1 +/- variance/2)")
        .Field("pitch", &Sound::pitch, "base pitch, 0.1 to 3")
        .Field("pitchVariance", &Sound::pitchVariance,
               "total relative spread of the pitch, 0 to 1: pitch x (1 +/- variance/2)")
        .Field("loop", &Sound::loop, "whether its source loops")
        .Field("isPlaying", &Sound::isPlaying, "carried by the asset; not consulted")
        .Field("mixerGroup", &Sound::mixerGroup,
               "carried by the asset; not consulted (the DoorAudioManager's mixerGroup applies)");
}

}  // namespace sg

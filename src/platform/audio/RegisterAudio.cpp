/*
 * Describes the audio types to the registry, so that their fields and operations can be reached by
 * name, and adds the audio section to the dump. The quoted names are the outward ones, separate
 * from the C++ members they are bound to; renaming a member leaves them as they are, while
 * changing a string breaks data that uses it.
 */
#include "platform/audio/RegisterAudio.h"

#include <nlohmann/json.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Reflection.h"
#include "platform/core/World.h"

namespace sg {

void RegisterAudio(Registry& r) {
    r.AssetType<AudioClip>("AudioClip")
        .Doc(
            "A sound. Without samples only its length matters; a clip without a length cannot be "
            "played.")
        .Field("length", &AudioClip::length, "seconds")
        .Field("frequency", &AudioClip::frequency, "samples per second")
        .Field("channels", &AudioClip::channels)
        .Field("data", &AudioClip::data, "optional samples, interleaved, -1..1");
    r.AssetType<AudioMixerGroup>("AudioMixerGroup")
        .Doc("A mixer output group (carried; no mixing headless).");
    // The four operations take no arguments. PlayOneShot, SetTime and PlayClipAtPoint are not
    // registered here and are reached from C++.
    r.Component<AudioSource>("AudioSource")
        .Base<Behaviour>()
        .Doc("Plays clips; every sound started is in the transcript (kind \"sound\").")
        .Field("clip", &AudioSource::clip, "AudioClip asset")
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake, "play the clip whenever enabled")
        .Field("mute", &AudioSource::mute)
        .Field("volume", &AudioSource::volume, "0..1")
        .Field("pitch", &AudioSource::pitch, "playback speed")
        .Field("spatialBlend", &AudioSource::spatialBlend, "0 flat .. 1 positional")
        .Field("outputAudioMixerGroup", &AudioSource::outputAudioMixerGroup,
               "AudioMixerGroup asset")
        .Op("Play", &AudioSource::Play)
        .Op("Stop", &AudioSource::Stop)
        .Op("Pause", &AudioSource::Pause)
        .Op("UnPause", &AudioSource::UnPause);

    // The dump has the audio section even in a run without sound.
    r.Module("audio").DumpSections([](const World& world, nlohmann::json& out) {
        // FindService may give null when the world has no AudioSystem, which DumpAudio accepts.
        DumpAudio(world, world.FindService<AudioSystem>(), out);
    });
}

}  // namespace sg

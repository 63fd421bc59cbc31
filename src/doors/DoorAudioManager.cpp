/*
 * Plays the door sounds from one shared object. Awake claims the single instance and stores a new
 * AudioSource in each listed Sound; Play starts a coroutine that waits, looks the sound up, varies
 * its volume and pitch and starts that source, while stopping and pausing act on the same source.
 * Awake has to come first, because the other calls use the sources it stored.
 */
#include "doors/DoorAudioManager.h"

#include <algorithm>

#include "doors/SingleInstance.h"
#include "doors/Sound.h"
#include "platform/audio/AudioSource.h"

namespace sg {

Ref<DoorAudioManager> DoorAudioManager::instance;

DoorAudioManager& DoorAudioManager::Instance() {
    return LiveInstance(instance, "DoorAudioManager.instance");
}

void DoorAudioManager::Awake() {
    // A later instance leaves before adding sources, so the Sound assets keep pointing at those of
    // the first.
    if (!ClaimSingleInstance(instance, *this)) {
        discarded_ = true;
        return;
    }
    for (const AssetRef<Sound>& sound : sounds) {
        if (!sound) continue;
        AudioSource& source = gameObject().AddComponent<AudioSource>();
        source.playOnAwake = false;
        source.clip = sound->clip;
        source.loop = sound->loop;
        source.outputAudioMixerGroup = mixerGroup;
        sound->source = &source;
    }
}

// Turns an unset sound away before Lookup, which dereferences the sound for its warning.
bool DoorAudioManager::Given(const AssetRef<Sound>& sound, const char* what) const {
    if (sound) return true;
    Debug::LogWarning(LogPrefix() + ": " + what + " without a sound; nothing changes");
    return false;
}

Sound* DoorAudioManager::Lookup(const AssetRef<Sound>& sound) const {
    auto it = std::find(sounds.begin(), sounds.end(), sound);
    if (it == sounds.end()) {
        Debug::LogWarning("Sound: " + sound->Printable() + " not found!");
        return nullptr;
    }
    return it->get();
}

void DoorAudioManager::Play(const AssetRef<Sound>& sound, float delay) {
    if (!Given(sound, "Play")) return;
    auto it = std::find_if(soundDelays.begin(), soundDelays.end(),
                           [&](const Pending& p) { return p.sound == sound; });
    // A first play adds an entry with an empty coroutine, so the stop and restart below serve
    // first and repeated plays alike.
    if (it == soundDelays.end()) it = soundDelays.insert(soundDelays.end(), Pending{sound, {}, 0});
    StopCoroutine(it->play);
    // A negative delay counts as due now: at game time 12, a delay of -1 gives 12 and one of 0.8
    // gives 12.8.
    it->dueAt = Time::timeAsDouble() + std::max(0.0f, delay);
    it->play = StartCoroutine(PlayDelayed(sound, delay));
}

// The sound is taken by value because the coroutine outlives the call that started it, and a
// reference could dangle after the wait.
Routine DoorAudioManager::PlayDelayed(AssetRef<Sound> sound, float delay) {
    co_await Seconds(delay);
    // Looked up after the wait, so the "not found" warning appears when the sound would have
    // started.
    Sound* entry = Lookup(sound);
    if (!entry) co_return;
    AudioSource& source = *entry->source;
    // The variance is the full width of a relative spread: volume 0.8 with volumeVariance 0.5
    // draws a from -0.25 to 0.25 and ends between 0.6 and 1.0.
    float a = Random::Range(-entry->volumeVariance / 2, entry->volumeVariance / 2);
    float b = Random::Range(-entry->pitchVariance / 2, entry->pitchVariance / 2);
    source.volume = entry->volume * (1 + a);
    source.pitch = entry->pitch * (1 + b);
    source.Play();
}

void DoorAudioManager::StopPlaying(const AssetRef<Sound>& sound) {
    if (!Given(sound, "StopPlaying")) return;
    if (Sound* entry = Lookup(sound)) entry->source->Stop();
}

void DoorAudioManager::PausePlaying(const AssetRef<Sound>& sound) {
    if (!Given(sound, "PausePlaying")) return;
    if (Sound* entry = Lookup(sound)) entry->source->Pause();
}

void DoorAudioManager::Describe(Registry& r) {
    r.Component<DoorAudioManager>("DoorAudioManager")
        .Base<Behaviour>()
        .Doc(
            "The door kit's audio, one for the whole game (the first one created is kept across "
            "scene loads; a later one removes its own object). Each Sound of its table gets an "
            "AudioSource on this object; door sounds therefore come from here, not from the door.")
        .Field("sounds", &DoorAudioManager::sounds,
               "Sound assets it can play; a sound missing here warns \"Sound: <name> not found!\"")
        .Field("mixerGroup", &DoorAudioManager::mixerGroup,
               "AudioMixerGroup asset that every source it makes outputs to");
}

}  // namespace sg

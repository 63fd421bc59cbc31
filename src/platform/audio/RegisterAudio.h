#pragma once
namespace sg {
class Registry;
// Registers the audio types scenes may name: AudioClip, AudioMixerGroup, AudioSource.
void RegisterAudio(Registry& registry);
}  // namespace sg

/*
 * Forwards each static call to the AudioSystem of the current world and keeps no state of its own.
 */
#include "platform/audio/Microphone.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"

namespace sg {

namespace {
// Looked up on every call rather than cached, so that a change of the current world cannot leave a
// reference to the old one's system.
AudioSystem& Audio() { return World::Current().Service<AudioSystem>(); }
}  // namespace

std::vector<std::string> Microphone::devices() { return Audio().MicrophoneDevices(); }
AssetRef<AudioClip> Microphone::Start(const std::string& device, bool loop, int lengthSec,
                                      int frequency) {
    return Audio().StartMicrophone(device, loop, lengthSec, frequency);
}
void Microphone::End(const std::string& device) { Audio().EndMicrophone(device); }
bool Microphone::IsRecording(const std::string& device) {
    return Audio().IsMicrophoneRecording(device);
}
int Microphone::GetPosition(const std::string& device) {
    return Audio().MicrophonePosition(device);
}

}  // namespace sg

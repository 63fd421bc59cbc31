/*
 * Starts and ends a capture on the first device listed at the time of each call. No state is kept
 * here, so the caller holds the clip and the listening flag, and announces the start once it has a
 * clip.
 */
#include "audio/MicrophoneCapture.h"

#include <vector>

#include "platform/audio/Microphone.h"
#include "platform/core/Behaviour.h"

namespace sg::micro {

bool FirstDevice(std::string& device) {
    std::vector<std::string> devices = Microphone::devices();
    if (devices.empty()) return false;
    device = devices.front();
    return true;
}

AssetRef<AudioClip> StartOnFirstDevice(int seconds, int rate) {
    std::string device;
    if (!FirstDevice(device)) return nullptr;
    return Microphone::Start(device, true, seconds, rate);
}

bool AnnounceStart(const GameObject& owner) {
    std::string device;
    FirstDevice(device);
    AddTranscriptLine("microphone", owner.Path() + " listens to " + device);
    return true;
}

void EndOnFirstDevice(const GameObject& owner, bool& listening) {
    std::string device;
    if (!FirstDevice(device)) return;
    Microphone::End(device);
    // The device is ended whatever the flag says; only the transcript line depends on it.
    if (!listening) return;
    listening = false;
    AddTranscriptLine("microphone", owner.Path() + " stops listening");
}

}  // namespace sg::micro

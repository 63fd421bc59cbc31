#pragma once
// Starts and ends the microphone capture without showing it: the first device, a looping
// 10-second ring at sampleRate. Ends on pause (not restarted on resume) and on destruction.
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"

namespace sg {

class MicrophoneInput : public Behaviour {
public:
    static constexpr int sampleRate = 44100;
    static constexpr int kCaptureSeconds = 10;

    AssetRef<AudioClip> microphoneClip;  // run time: the capture's clip

    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    // Starts the capture; with no device, the warning "No microphone found.".
    void StartMicrophone();

    static void Describe(Registry& r);

private:
    bool listening_ = false;  // its capture runs (for the transcript)
};

}  // namespace sg

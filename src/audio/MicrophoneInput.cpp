/*
 * Ties a microphone capture to the behaviour's life: Start begins it, and a pause or destruction
 * ends it. The listening_ flag links the two ends, so a pause followed by destruction writes a
 * single "stops listening" line.
 */
#include "audio/MicrophoneInput.h"

#include <string>

#include "audio/MicrophoneCapture.h"

namespace sg {

void MicrophoneInput::Start() { StartMicrophone(); }

void MicrophoneInput::StartMicrophone() {
    std::string device;
    // Checked here first because StartOnFirstDevice returns null without a warning.
    if (!micro::FirstDevice(device)) {
        Debug::LogWarning("No microphone found.");
        return;
    }
    microphoneClip = micro::StartOnFirstDevice(kCaptureSeconds, sampleRate);
    // Without a clip the flag keeps its value, so a failed first start leaves no stop line later.
    if (microphoneClip) listening_ = micro::AnnounceStart(gameObject());
}

void MicrophoneInput::OnApplicationPause(bool paused) {
    if (paused) micro::EndOnFirstDevice(gameObject(), listening_);
}

void MicrophoneInput::OnDestroy() { micro::EndOnFirstDevice(gameObject(), listening_); }

void MicrophoneInput::Describe(Registry& r) {
    r.Component<MicrophoneInput>("MicrophoneInput")
        .Base<Behaviour>()
        .Doc(
            "Captures the first microphone (looping, 10 s, 44100 Hz) from before its first frame, "
            "without a display; with none, the warning \"No microphone found.\". The capture ends "
            "when the app is paused or the behaviour is destroyed and is not restarted on resume.")
        .Field("microphoneClip", &MicrophoneInput::microphoneClip,
               "set at run time: the capture's clip");
}

}  // namespace sg

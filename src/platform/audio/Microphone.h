#pragma once
// Microphone capture, as behaviours see it. The device and what it hears come from the world's
// AudioSystem (SetMicrophoneSource): none (no devices), silence, a tone or a WAV file.
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace sg {

struct Microphone {
    static std::vector<std::string> devices();
    // Starts capturing into a new mono clip of lengthSec × frequency samples; "" names the
    // default (first) device. A looping capture wraps around the clip; one that does not loop
    // stops when the clip is full. Null (warning) with no such device or a nonsense size.
    static AssetRef<AudioClip> Start(const std::string& device, bool loop, int lengthSec,
                                     int frequency);
    static void End(const std::string& device);
    static bool IsRecording(const std::string& device);
    // The next sample index the capture writes; 0 when not recording.
    static int GetPosition(const std::string& device);
};

}  // namespace sg

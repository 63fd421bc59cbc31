#pragma once
// What the headless microphone hears, sample by sample. Random access by the absolute sample
// index, so a capture can skip ahead after a long frame and stay in phase.
#include <cstdint>
#include <string>
#include <vector>

namespace sg {

enum class MicSourceKind { None, Silence, Tone, Wav };
const char* MicSourceKindName(MicSourceKind kind);

class MicrophoneFeed {
public:
    MicSourceKind kind = MicSourceKind::None;
    float toneHz = 440;
    float toneAmplitude = 1;

    // Loads the file for Wav; a file that cannot be read gives a warning and silence.
    void Configure(MicSourceKind kind, float toneHz, const std::string& wavPath);
    // Sample `index` of a capture running at `rate` samples per second.
    float Sample(int64_t index, int rate) const;

private:
    std::vector<float> wav_;  // mono
    int wavRate_ = 0;
};

}  // namespace sg

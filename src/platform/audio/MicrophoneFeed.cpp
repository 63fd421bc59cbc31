/*
 * Computes microphone samples from an absolute index, without a running position. Configure picks
 * the source and loads the WAV file if one is needed; Sample then only reads that setup, so the
 * same index and rate give the same value until the next Configure.
 */
#include "platform/audio/MicrophoneFeed.h"

#include <cmath>

#include "platform/audio/WavFile.h"
#include "platform/log/Log.h"

namespace sg {

const char* MicSourceKindName(MicSourceKind kind) {
    switch (kind) {
        case MicSourceKind::None:
            return "None";
        case MicSourceKind::Silence:
            return "Silence";
        case MicSourceKind::Tone:
            return "Tone";
        case MicSourceKind::Wav:
            return "Wav";
    }
    return "None";
}

// Old WAV data is cleared first, so a failed load cannot leave earlier samples behind. Bad input
// changes `kind` to Silence, not None: the device stays present and captures still run.
void MicrophoneFeed::Configure(MicSourceKind newKind, float hz, const std::string& wavPath) {
    kind = newKind;
    toneHz = hz;
    wav_.clear();
    wavRate_ = 0;
    if (kind == MicSourceKind::Tone && !(std::isfinite(hz) && hz > 0)) {
        Debug::LogWarning("Microphone: tone frequency " + std::to_string(hz) +
                          " Hz is not above 0; the microphone hears silence");
        kind = MicSourceKind::Silence;
    }
    if (kind != MicSourceKind::Wav) return;
    WavData wav;
    std::string error;
    if (!ReadWav(wavPath, wav, error)) {
        Debug::LogWarning("Microphone: cannot use WAV file '" + wavPath + "': " + error +
                          "; the microphone hears silence");
        kind = MicSourceKind::Silence;
        return;
    }
    wav_ = std::move(wav.samples);
    wavRate_ = wav.sampleRate;
}

float MicrophoneFeed::Sample(int64_t index, int rate) const {
    if (rate <= 0 || index < 0) return 0;
    switch (kind) {
        case MicSourceKind::None:
        case MicSourceKind::Silence:
            return 0;
        case MicSourceKind::Tone: {
            // The phase is reduced before the sine so that it stays exact deep into a capture.
            double cycles = static_cast<double>(toneHz) * static_cast<double>(index) / rate;
            double phase = cycles - std::floor(cycles);
            return toneAmplitude *
                   static_cast<float>(std::sin(2.0 * 3.14159265358979323846 * phase));
        }
        case MicSourceKind::Wav: {
            if (wav_.empty()) return 0;
            // Nearest earlier sample of the file at the capture's rate; the file repeats.
            int64_t source = index * wavRate_ / rate;
            return wav_[static_cast<size_t>(source % static_cast<int64_t>(wav_.size()))];
        }
    }
    return 0;
}

}  // namespace sg

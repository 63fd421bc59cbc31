#pragma once
// Audio clips: a length in seconds, a sample rate and channel count, and optionally the samples
// themselves (interleaved floats, -1..1). Most content clips carry only a length: headless,
// what matters is how long a sound lasts.
#include <string>
#include <vector>

#include "platform/core/Asset.h"

namespace sg {

class AudioClip : public Asset {
public:
    // Largest clip Create or SetData will allocate, in floats (about 25 minutes of 44.1 kHz mono).
    static constexpr long long kMaxFloats = 1LL << 26;

    float length = 0;  // seconds; a clip without a length (and without samples) cannot be played
    int frequency = 44100;  // samples per second per channel
    int channels = 1;
    std::vector<float> data;  // interleaved samples; empty for a length-only clip

    // Samples per channel: from `data` when it holds any, else length × frequency.
    int samples() const;
    // Seconds a play lasts: `length`, or the duration of `data` when only samples were given.
    float playLength() const;

    // Reads `count` floats (interleaved) starting at sample frame `offsetSamples`, wrapping
    // around the end of the clip (so a negative offset reads the end of a capture ring). A
    // length-only clip reads as silence. False (nothing written) for a clip without samples or
    // a bad request.
    bool GetData(float* out, int count, int offsetSamples) const;
    // Writes `count` floats at sample frame `offsetSamples`, wrapping the same way.
    bool SetData(const float* in, int count, int offsetSamples);

    // A clip of silent samples, or null (warning) for a nonsense size.
    static AssetRef<AudioClip> Create(const std::string& name, int lengthSamples, int channels,
                                      int frequency);
};

}  // namespace sg

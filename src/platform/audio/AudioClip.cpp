/*
 * Reads and writes a clip's interleaved samples as a ring: the frame offset is folded into the
 * clip, then an index walks the floats and returns to 0 at the end. The frame count from samples()
 * sets the ring's size for both directions. A length-only clip reads as zeros and gets its buffer
 * at its first accepted write.
 */
#include "platform/audio/AudioClip.h"

#include <climits>
#include <cmath>

#include "platform/core/Reflection.h"
#include "platform/log/Log.h"

namespace sg {

namespace {
// Frame index inside a clip of `frames` frames, for any offset.
int64_t Wrap(int64_t offset, int64_t frames) {
    // `%` keeps the sign of the offset, so negatives need the shift: with 100 frames, -30 becomes
    // 70 and 250 becomes 50. `frames` must be positive; both callers return early otherwise.
    int64_t m = offset % frames;
    return m < 0 ? m + frames : m;
}
}  // namespace

int AudioClip::samples() const {
    int ch = channels > 0 ? channels : 1;
    // Integer division drops an incomplete last frame: 11 floats in stereo are 5 frames.
    if (!data.empty()) return static_cast<int>(data.size() / static_cast<size_t>(ch));
    // The negated comparison also rejects a NaN length.
    if (!(length > 0) || !std::isfinite(length) || frequency <= 0) return 0;
    double n = std::round(static_cast<double>(length) * frequency);
    return n >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(n);
}

// A usable `length` wins even when samples are present and would give another duration.
float AudioClip::playLength() const {
    if (length > 0 && std::isfinite(length)) return length;
    if (!data.empty() && frequency > 0 && channels > 0)
        return static_cast<float>(samples()) / static_cast<float>(frequency);
    return 0;
}

bool AudioClip::GetData(float* out, int count, int offsetSamples) const {
    if (count < 0 || (count > 0 && !out) || channels < 1) return false;
    int64_t frames = samples();
    if (frames <= 0) return false;
    if (data.empty()) {
        for (int i = 0; i < count; ++i) out[i] = 0;
        return true;
    }
    int64_t total = frames * channels;
    // The offset counts frames but `count` counts floats: in stereo, offset 3 starts at float 6. A
    // count larger than the clip goes round it again.
    int64_t index = Wrap(offsetSamples, frames) * channels;
    for (int i = 0; i < count; ++i) {
        out[i] = data[static_cast<size_t>(index)];
        if (++index >= total) index = 0;
    }
    return true;
}

bool AudioClip::SetData(const float* in, int count, int offsetSamples) {
    if (count < 0 || (count > 0 && !in) || channels < 1) return false;
    int64_t frames = samples();
    if (frames <= 0) return false;
    int64_t total = frames * channels;
    if (data.empty()) {
        // Checked before allocating, so a refused write leaves the clip length-only.
        if (total > kMaxFloats) {
            Debug::LogWarning("AudioClip '" + name + "': " + std::to_string(total) +
                              " samples are more than a clip may hold");
            return false;
        }
        // Zero-filled, so the parts this write does not reach read as silence.
        data.assign(static_cast<size_t>(total), 0.0f);
    }
    int64_t index = Wrap(offsetSamples, frames) * channels;
    for (int i = 0; i < count; ++i) {
        data[static_cast<size_t>(index)] = in[i];
        if (++index >= total) index = 0;
    }
    return true;
}

AssetRef<AudioClip> AudioClip::Create(const std::string& clipName, int lengthSamples,
                                      int clipChannels, int clipFrequency) {
    // Widened before multiplying, because 1,000,000,000 samples in 8 channels would overflow an
    // int.
    if (lengthSamples <= 0 || clipChannels < 1 || clipChannels > 8 || clipFrequency <= 0 ||
        static_cast<long long>(lengthSamples) * clipChannels > kMaxFloats) {
        Debug::LogWarning("AudioClip.Create('" + clipName + "'): " + std::to_string(lengthSamples) +
                          " samples, " + std::to_string(clipChannels) + " channels at " +
                          std::to_string(clipFrequency) + " Hz is not a clip this platform makes");
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->id = clip->name = clipName;
    clip->typeInfo = Registry::Instance().Of<AudioClip>();
    clip->frequency = clipFrequency;
    clip->channels = clipChannels;
    clip->data.assign(static_cast<size_t>(lengthSamples) * static_cast<size_t>(clipChannels), 0.0f);
    // Derived from the frames so that both agree: 22050 samples at 44100 Hz last 0.5 s.
    clip->length = static_cast<float>(lengthSamples) / static_cast<float>(clipFrequency);
    return clip;
}

}  // namespace sg

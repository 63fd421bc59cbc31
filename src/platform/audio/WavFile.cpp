/*
 * Turns a WAV file into mono float samples. ReadWav loads the whole file into memory within the
 * size limit and passes it to ParseWav, which first walks the chunks to find the format and the
 * data, then validates the format, and only then converts. Both clear `out` at the start and fill
 * it after the last check, so a failure leaves it empty with the reason in `error`.
 */
#include "platform/audio/WavFile.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace sg {

namespace {

// WAV numbers are little-endian; building them from bytes works on any host and at unaligned
// offsets. The casts come before the shifts because a high byte shifted by 24 could overflow an
// int.
uint32_t U32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

}  // namespace

bool ParseWav(const unsigned char* bytes, size_t size, WavData& out, std::string& error) {
    out = {};
    if (!bytes || size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 ||
        std::memcmp(bytes + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    const unsigned char* fmt = nullptr;
    size_t fmtSize = 0;
    const unsigned char* samples = nullptr;
    size_t samplesSize = 0;
    size_t pos = 12;
    // Each round needs a full 8-byte header, so `size - body` cannot wrap below zero. Unknown
    // chunks are skipped, and of several data chunks the first counts.
    while (pos + 8 <= size) {
        const unsigned char* header = bytes + pos;
        size_t chunkSize = U32(header + 4);
        size_t body = pos + 8;
        size_t available = size - body;
        if (std::memcmp(header, "fmt ", 4) == 0) {
            if (chunkSize > available) {
                error = "the format chunk runs past the end of the file";
                return false;
            }
            fmt = bytes + body;
            fmtSize = chunkSize;
        } else if (std::memcmp(header, "data", 4) == 0 && !samples) {
            // Recorders that never went back to fill the size leave it too large: take what is
            // there.
            samples = bytes + body;
            samplesSize = chunkSize < available ? chunkSize : available;
        }
        // Stops at a chunk that reaches or passes the end, before `pos` is computed from a size
        // that may be bogus. Otherwise an odd size skips one pad byte: a 5-byte body at 20 puts
        // the next header at 26.
        if (chunkSize >= available) break;
        pos = body + chunkSize + (chunkSize & 1);  // chunks are padded to even sizes
    }
    if (!fmt || fmtSize < 16) {
        error = "no format chunk";
        return false;
    }
    uint16_t format = U16(fmt);
    uint16_t channels = U16(fmt + 2);
    uint32_t rate = U32(fmt + 4);
    uint16_t blockAlign = U16(fmt + 12);
    uint16_t bits = U16(fmt + 14);
    // 0xFFFE is the extensible format, whose real format code sits at offset 24. The chunk must
    // hold at least 26 bytes before that code is read.
    bool pcm = format == 1 || (format == 0xFFFE && fmtSize >= 26 && U16(fmt + 24) == 1);
    if (!pcm || bits != 16) {
        error = "only 16-bit PCM is supported";
        return false;
    }
    if (channels != 1 && channels != 2) {
        error = "only mono and stereo are supported (" + std::to_string(channels) + " channels)";
        return false;
    }
    if (rate == 0 || rate > 384000) {
        error = "sample rate " + std::to_string(rate) + " is out of range";
        return false;
    }
    // Also guarantees a block size of 2 or 4, so the division below cannot be by zero.
    if (blockAlign != channels * 2) {
        error = "block size " + std::to_string(blockAlign) + " does not match " +
                std::to_string(channels) + " channels";
        return false;
    }
    if (!samples) {
        error = "no data chunk";
        return false;
    }
    // A partial frame at the end is dropped: 10 bytes of stereo make 2 frames.
    size_t frames = samplesSize / blockAlign;
    if (frames == 0) {
        error = "no samples";
        return false;
    }
    out.sampleRate = static_cast<int>(rate);
    out.samples.resize(frames);
    for (size_t i = 0; i < frames; ++i) {
        const unsigned char* f = samples + i * blockAlign;
        // The cast to int16_t restores the sign: 0x8000 becomes -32768 and gives -1. Dividing by
        // 32768 keeps the largest value, 32767, just below 1.
        float left = static_cast<float>(static_cast<int16_t>(U16(f))) / 32768.0f;
        if (channels == 1) {
            out.samples[i] = left;
        } else {
            float right = static_cast<float>(static_cast<int16_t>(U16(f + 2))) / 32768.0f;
            out.samples[i] = (left + right) * 0.5f;
        }
    }
    return true;
}

bool ReadWav(const std::string& path, WavData& out, std::string& error) {
    out = {};
    // Opened at the end so that tellg gives the size, which is checked before any memory is
    // allocated for it. The seek back to 0 must come before the read.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) {
        error = "cannot open the file";
        return false;
    }
    std::streamoff size = file.tellg();
    if (size < 0) {
        error = "cannot read the file";
        return false;
    }
    if (size > kMaxWavBytes) {
        error = "the file is larger than " + std::to_string(kMaxWavBytes >> 20) + " MB";
        return false;
    }
    std::vector<unsigned char> bytes(static_cast<size_t>(size));
    file.seekg(0);
    // An empty file skips the read and is refused by ParseWav as not being a WAVE file.
    if (!bytes.empty() && !file.read(reinterpret_cast<char*>(bytes.data()), size)) {
        error = "cannot read the file";
        return false;
    }
    return ParseWav(bytes.data(), bytes.size(), out, error);
}

}  // namespace sg

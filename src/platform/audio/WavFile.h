#pragma once
// Reads 16-bit PCM WAV files (mono or stereo; stereo is mixed down to mono). Every size and
// offset in the file is checked against the bytes actually read.
#include <string>
#include <vector>

namespace sg {

struct WavData {
    std::vector<float> samples;  // mono, -1..1
    int sampleRate = 0;
};

// Largest file read, in bytes.
constexpr long long kMaxWavBytes = 64LL << 20;

// False with `error` set when the file is missing, too large or not a supported WAV.
bool ReadWav(const std::string& path, WavData& out, std::string& error);
// The same for bytes already in memory.
bool ParseWav(const unsigned char* bytes, size_t size, WavData& out, std::string& error);

}  // namespace sg

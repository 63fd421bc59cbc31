#pragma once
// The fuzz targets' entry functions, shared by the libFuzzer programs (fuzz/*_fuzz.cpp) and the
// replay test (tests/fuzz), so an input that broke a target once is replayed by every build.
//
// Each takes any bytes and returns "" when the input was handled soundly, else what went wrong
// (a broken round trip, litter left behind, ...). A crash, a hang or a sanitizer report is a
// failure too, caught by the runner around the call.
#include <string>
#include <string_view>

namespace sg::fuzz {

// The bytes as a scene file: loaded and played for a few frames.
std::string Scene(std::string_view input);

// The bytes as an input script: parsed, and when it parses, played on a small scene of buttons,
// texts, a camera and a player until its last command (at most 10 s of game time).
std::string Script(std::string_view input);

// The bytes as a preference file: read as text, written back and read again (nothing may change),
// and loaded from a file by the store, saved and loaded again (the same values, and no file left
// beside it that the store does not name).
std::string Store(std::string_view input);

}  // namespace sg::fuzz

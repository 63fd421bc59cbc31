// Every input kept in a fuzz target's corpus, fed to the same entry function as the fuzzer's, so
// that an input which broke the game once keeps being played by every build.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "FuzzTargets.h"

namespace sg::fuzz {
namespace {

namespace fs = std::filesystem;

// The files of fuzz/<kind>/<target>, in name order.
std::vector<fs::path> FilesOf(const char* kind, const std::string& target) {
    std::vector<fs::path> files;
    std::error_code ec;
    const fs::path folder = fs::path(SG_SOURCE_DIR) / "fuzz" / kind / target;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Play(const std::vector<fs::path>& files, std::string (*entry)(std::string_view)) {
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        EXPECT_EQ(entry(Bytes(file)), "");
    }
}

void Replay(const std::string& target, std::string (*entry)(std::string_view)) {
    const std::vector<fs::path> files = FilesOf("corpus", target);
    // An empty or missing corpus would pass while replaying nothing.
    ASSERT_FALSE(files.empty()) << "no corpus in fuzz/corpus/" << target;
    Play(files, entry);
}

TEST(FuzzReplay, EveryKeptSceneLoadsAndPlays) { Replay("scene", &Scene); }
TEST(FuzzReplay, EveryKeptScriptParsesOrIsRefusedAndPlays) { Replay("script", &Script); }
TEST(FuzzReplay, EveryKeptStoreFileRoundTripsWithoutLossOrLitter) { Replay("store", &Store); }

// Inputs found and not fixed yet (fuzz/findings): run on request while fixing them.
TEST(FuzzFindings, DISABLED_FoundInputsNoLongerBreakTheGame) {
    const std::pair<const char*, std::string (*)(std::string_view)> targets[] = {
        {"scene", &Scene}, {"script", &Script}, {"store", &Store}};
    for (const auto& [target, entry] : targets) {
        SCOPED_TRACE(target);
        Play(FilesOf("findings", target), entry);
    }
}

}  // namespace
}  // namespace sg::fuzz

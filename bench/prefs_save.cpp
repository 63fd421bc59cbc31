// Saving the preference store against the number of keys it holds: a third ints, a third floats,
// a third strings. For each size: the fastest Save of a few (written, synced and renamed into
// place, in a folder in memory where the machine has one), the text alone (WritePrefsJson), and
// a Load of the file saved. "per_key_x" is the time per key against the smallest size's: about 1
// when saving is linear in the keys, about the size ratio (10, 100) when it is quadratic.
//
//   bench_prefs_save                 2,000, 20,000 and 200,000 keys
//   bench_prefs_save N [N ...]       the sizes given
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/prefs/PrefsFormat.h"
#include "platform/prefs/PrefsStore.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

class BenchFolder {
public:
    BenchFolder() {
        std::error_code ec;
        fs::path base = fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0
                            ? fs::path("/dev/shm")
                            : fs::temp_directory_path(ec);
        std::string pattern = (base / "sg-prefs-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~BenchFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

void Fill(sg::PrefsStore& store, int keys) {
    for (int i = 0; i < keys; ++i) {
        const std::string key = "key" + std::to_string(i);
        if (i % 3 == 0)
            store.SetInt(key, i);
        else if (i % 3 == 1)
            store.SetFloat(key, static_cast<float>(i) * 0.25f);
        else
            store.SetString(key, "value " + std::to_string(i));
    }
}

struct Figures {
    double saveMs = 0;
    double textMs = 0;
    double loadMs = 0;
    size_t bytes = 0;
};

bool Measure(const fs::path& folder, int keys, Figures& out) {
    const fs::path file = folder / ("prefs-" + std::to_string(keys) + ".json");
    sg::PrefsStore store(file);
    Fill(store, keys);
    // Enough repetitions for a fair fastest run, few enough for the large sizes.
    const int runs = std::clamp(200000 / std::max(keys, 1), 3, 50);
    std::vector<double> saves, texts, loads;
    for (int run = 0; run < runs; ++run) {
        store.SetInt("run", run);
        auto start = Clock::now();
        if (!store.Save()) return false;
        saves.push_back(MsSince(start));

        sg::PrefsData data;
        data.ints = store.ints();
        data.floats = store.floats();
        data.strings = store.strings();
        start = Clock::now();
        const std::string text = sg::WritePrefsJson(data);
        texts.push_back(MsSince(start));
        out.bytes = text.size();

        sg::PrefsStore again(file);
        start = Clock::now();
        again.Load();
        loads.push_back(MsSince(start));
        if (again.ints().size() != store.ints().size()) return false;
    }
    out.saveMs = *std::min_element(saves.begin(), saves.end());
    out.textMs = *std::min_element(texts.begin(), texts.end());
    out.loadMs = *std::min_element(loads.begin(), loads.end());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty()) sizes = {2000, 20000, 200000};
    for (int keys : sizes) {
        if (keys <= 0) {
            std::fprintf(stderr, "usage: bench_prefs_save [keys ...]\n");
            return 2;
        }
    }
    BenchFolder folder;
    if (folder.path().empty()) {
        std::fprintf(stderr, "bench_prefs_save: no temporary folder\n");
        return 1;
    }
    sg::StreamSink errors(stderr, sg::LogLevel::Warning);
    sg::Logger::Instance().AddSink(&errors);
    std::printf("%8s %10s %10s %10s %10s %12s %10s %6s\n", "keys", "bytes", "save_ms", "text_ms",
                "load_ms", "save_us/key", "per_key_x", "aim");
    double firstPerKey = 0;
    int status = 0;
    for (int keys : sizes) {
        Figures f;
        if (!Measure(folder.path(), keys, f)) {
            std::fprintf(stderr, "bench_prefs_save: saving or loading %d keys failed\n", keys);
            status = 1;
            break;
        }
        const double perKey = f.saveMs * 1000.0 / keys;
        if (firstPerKey == 0) firstPerKey = perKey;
        std::printf("%8d %10zu %10.3f %10.3f %10.3f %12.3f %10.2f %6s\n", keys, f.bytes, f.saveMs,
                    f.textMs, f.loadMs, perKey, perKey / firstPerKey, "<= 2");
    }
    sg::Logger::Instance().RemoveSink(&errors);
    return status;
}

// The generated scene at several sizes: the first frame (load and start), the cost of a frame
// where nothing moves (mean of 600), peak memory, and heap allocations per frame. Each size runs
// in a child process so that peak memory is its own. The scene's load (building and waking its
// objects from the document read beforehand) is also set against simdjson's DOM parse of the
// same text; read_ms is reading the file into that document. The load splits in two: build_ms
// (objects and components made, fields set and references resolved, nothing woken yet) and
// wake_ms (Awake, OnEnable, physics registration and the rest of the open).
//
//   bench_generated_scene                      1,000, 10,000 and 100,000 objects
//   bench_generated_scene 1000 20000           the sizes given
//   bench_generated_scene --one N              one size in this process (for a profiler)
//   bench_generated_scene --write N FILE       writes the scene (lint it with `storygame lint
//   FILE`)
#include <simdjson.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "GeneratedScene.h"
#include "app/Registration.h"
#include "platform/core/Reflection.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"

namespace {
std::atomic<long long> allocations{0};
}

void* operator new(std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct QuietSink : sg::LogSink {
    long long errors = 0;
    void Write(const sg::LogEntry& entry) override {
        if (entry.level != sg::LogLevel::Error) return;
        if (errors++ == 0) std::fprintf(stderr, "first error: %s\n", entry.text.c_str());
    }
};

// The end of building: scene blocks are read after the scene's objects exist and before anything
// wakes, and this module, registered after every other, reads its block last.
Clock::time_point built;
int buildsSeen = 0;
void MarkBuilt() {
    sg::Registry::Instance().Module("bench").SceneBlock(
        "benchBuilt", [](sg::World&, const sg::json::Node*, sg::ReadContext&, bool apply) {
            if (!apply) return;
            built = Clock::now();
            ++buildsSeen;
        });
}

int RunOne(int objects) {
    const std::string text = sg::bench::GeneratedScene(objects);
    const auto file = std::filesystem::temp_directory_path() /
                      ("sg-generated-" + std::to_string(getpid()) + ".jsonc");
    { std::ofstream(file) << text; }

    sg::RegisterAllTypes();
    MarkBuilt();
    QuietSink sink;
    sg::Logger::Instance().AddSink(&sink);
    sg::World world;
    auto& scenes = world.scenes();
    if (!scenes.LoadContent(SG_BENCH_CONTENT_DIR)) {
        std::fprintf(stderr, "cannot read the content\n");
        return 1;
    }
    std::string name;
    if (!scenes.AddExternalScene(file, name)) return 1;
    const float dt = 1.0f / 60.0f;
    auto t0 = Clock::now();
    if (!scenes.OpenNow(name)) return 1;
    auto t1 = Clock::now();
    if (buildsSeen != 1) {
        std::fprintf(stderr, "the end of building was not seen\n");
        return 1;
    }
    world.Step(dt);
    auto t2 = Clock::now();
    for (int i = 0; i < 60; ++i) world.Step(dt);  // warm-up
    const int frames = 600;
    long long before = allocations.load();
    auto t3 = Clock::now();
    for (int i = 0; i < frames; ++i) world.Step(dt);
    auto t4 = Clock::now();
    long long allocs = allocations.load() - before;

    bool unclosed = false;
    simdjson::padded_string padded(sg::json::BlankComments(text, unclosed));
    simdjson::dom::parser parser;
    double parse = 1e300;
    for (int i = 0; i < 3; ++i) {
        auto p0 = Clock::now();
        simdjson::dom::element root;
        if (parser.parse(padded).get(root) != simdjson::SUCCESS) return 1;
        parse = std::min(parse, Ms(Clock::now() - p0));
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Reading the file into a document, which the load above reused (AddExternalScene read it);
    // after the peak is taken, as these documents are not the scene's.
    double read = 1e300;
    for (int i = 0; i < 3; ++i) {
        auto p0 = Clock::now();
        sg::json::Document doc;
        sg::json::ParseError error;
        if (!sg::json::Document::ParseFile(file, doc, error)) return 1;
        read = std::min(read, Ms(Clock::now() - p0));
    }
    std::printf(
        "%9d  %10.2f  %9.2f  %9.2f  %9.2f  %9.2f  %11.3f  %8.1f  %10.2f  %8.2f  %8.2f  %9.2f  "
        "%6lld\n",
        objects, Ms(t2 - t0), read, Ms(t1 - t0), Ms(built - t0), Ms(t1 - built),
        Ms(t4 - t3) / frames, static_cast<double>(usage.ru_maxrss) / 1024.0, parse,
        Ms(t1 - t0) / parse, Ms(built - t0) / parse, static_cast<double>(allocs) / frames,
        sink.errors);
    std::fflush(stdout);
    sg::Logger::Instance().RemoveSink(&sink);
    std::filesystem::remove(file);
    std::_Exit(0);  // the measurement is done; skip tearing down the world
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--write") {
        std::ofstream(argv[3]) << sg::bench::GeneratedScene(std::atoi(argv[2]));
        return 0;
    }
    if (argc == 3 && std::string(argv[1]) == "--one")
        return RunOne(std::atoi(argv[2]));  // in this process (profilers)
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty()) sizes = {1000, 10000, 100000};
    std::printf("%9s  %10s  %9s  %9s  %9s  %9s  %11s  %8s  %10s  %8s  %8s  %9s  %6s\n", "objects",
                "first_ms", "read_ms", "load_ms", "build_ms", "wake_ms", "frame_ms", "peak_MB",
                "simdjson", "load/sj", "build/sj", "allocs/fr", "errors");
    std::fflush(stdout);
    int status = 0;
    for (int n : sizes) {
        pid_t child = fork();
        if (child == 0) return RunOne(n);
        int st = 0;
        waitpid(child, &st, 0);
        if (!WIFEXITED(st) || WEXITSTATUS(st) != 0) status = 1;
    }
    return status;
}

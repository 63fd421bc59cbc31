// The cost of drawing the game view, per frame, on this machine's OpenGL (software GL where
// there is no GPU): the content's largest scene (by objects) and a generated 10,000-object scene
// (GeneratedScene.h), each drawn offscreen at 1280×720 with its UI. Per item:
//   draw_ms      collecting what to draw, drawing it and waiting for the GL to finish
//   collect_ms   the CPU share: reading the world into the draw lists
//   step_ms      one fixed step of the same world, for comparison
//   shapes       primitives drawn
// The game's step does not depend on these: the window spends real time in fixed steps
// (FixedStepper), so a slow draw means fewer frames drawn, never a different step.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "GeneratedScene.h"
#include "app/Session.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "view/OffscreenView.h"

namespace sg {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWidth = 1280, kHeight = 720;
constexpr int kWarmFrames = 120;  // long enough for a scene's start and first events

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// A store of the benchmark's own, never saved: the player's save stays untouched.
std::string ScratchPrefs() {
    return (std::filesystem::temp_directory_path() / "storygame-view-bench-prefs.json").string();
}

// The scene of the build with the most objects once it has started.
std::string LargestContentScene() {
    std::string best;
    size_t most = 0;
    SessionOptions probe;
    probe.content = SG_BENCH_CONTENT_DIR;
    probe.prefs = ScratchPrefs();
    GameSession session(probe);
    if (!session.Open()) return "";
    std::vector<SceneInfo> build = session.world().scenes().build();
    for (const SceneInfo& s : build) {
        SessionOptions o;
        o.content = SG_BENCH_CONTENT_DIR;
        o.from = s.name;
        o.prefs = ScratchPrefs();
        GameSession one(o);
        if (!one.Open()) continue;
        one.Step();
        if (one.world().liveObjectCount() > most) {
            most = one.world().liveObjectCount();
            best = s.name;
        }
    }
    return best;
}

void DrawFrames(benchmark::State& state, SessionOptions options, const std::string& label) {
    if (!view::ViewAvailable()) {
        state.SkipWithError(view::kViewInstallHint);
        return;
    }
    view::OffscreenView view;
    std::string error;
    if (!view.Open(kWidth, kHeight, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    GameSession session(std::move(options));
    if (!session.Open()) {
        state.SkipWithError(("the scene does not open: " + session.error()).c_str());
        return;
    }
    for (int i = 0; i < kWarmFrames; ++i) session.Step();
    view.Draw(session.world());  // the first draw builds the kept lists
    view.Finish();

    double draw = 0, step = 0;
    long long frames = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        session.Step();
        auto t1 = Clock::now();
        view.Draw(session.world());
        view.Finish();
        auto t2 = Clock::now();
        step += Ms(t1 - t0);
        draw += Ms(t2 - t1);
        ++frames;
    }
    // The CPU share, measured apart so that it includes no GL wait.
    view::SceneCollector collector;
    view::UiCollector ui;
    view::SceneFrame sf;
    view::UiFrame uf;
    collector.Collect(session.world(), sf);
    auto c0 = Clock::now();
    const int collects = 50;
    for (int i = 0; i < collects; ++i) {
        collector.Collect(session.world(), sf);
        ui.Collect(session.world(), uf);
    }
    double collect = Ms(Clock::now() - c0) / collects;

    state.counters["draw_ms"] = draw / static_cast<double>(frames);
    state.counters["step_ms"] = step / static_cast<double>(frames);
    state.counters["collect_ms"] = collect;
    state.counters["shapes"] = static_cast<double>(view.sceneFrame().items.size());
    state.counters["objects"] = static_cast<double>(session.world().liveObjectCount());
    state.SetLabel(label + " on " + view.renderer());
}

void BM_DrawLargestContentScene(benchmark::State& state) {
    static const std::string scene = LargestContentScene();
    SessionOptions o;
    o.content = SG_BENCH_CONTENT_DIR;
    o.from = scene;
    o.prefs = ScratchPrefs();
    DrawFrames(state, o, "scene " + scene);
}

void BM_DrawGeneratedScene(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::filesystem::path file = std::filesystem::temp_directory_path() /
                                 ("storygame-view-bench-" + std::to_string(n) + ".jsonc");
    {
        std::ofstream out(file);
        out << bench::GeneratedScene(n);
    }
    SessionOptions o;
    o.content = SG_BENCH_CONTENT_DIR;
    o.sceneFile = file.string();
    o.prefs = ScratchPrefs();
    DrawFrames(state, o, "generated " + std::to_string(n));
    std::error_code ec;
    std::filesystem::remove(file, ec);
}

BENCHMARK(BM_DrawLargestContentScene)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DrawGeneratedScene)->Arg(10000)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
}  // namespace sg

BENCHMARK_MAIN();

// Costs of the engine core, each against a baseline measured in the same run:
//   frame of N behaviours       vs a bare loop of virtual calls over the same behaviours, grouped
//                               by type
//   frame with 90 % inactive    (an inactive object costs nothing per frame)
//   timed-sequence resume       vs a bare C++20 coroutine resumed from a list of handles (ratio)
//                               and one call of a virtual state-machine step (virtual_ns); a
//                               frame of as many objects with nothing to resume (idle_frame_ns);
//                               both loops count in one array; own_field_ns counts in the
//                               behaviour
//   named message               vs a direct virtual call on the same behaviour (the id resolved
//                               beforehand; by_name_ns: sent by its name)
//   loading a 10,000-object scene (parse, create, wake) vs simdjson's parse of the same file
// Each reports ours_ns, base_ns and ratio (ours / base) per item.
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <chrono>
#include <coroutine>
#include <exception>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Reflection.h"
#include "platform/core/RegisterCore.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace sg {
namespace {

using Clock = std::chrono::steady_clock;

template <int K>
struct Ticker : Behaviour {
    int ticks = 0;
    void Update() override { ticks += K; }
    void Ping() { ++ticks; }
};

void RegisterBenchTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    Registry& r = Registry::Instance();
    RegisterCore(r);
    r.Component<Ticker<1>>("Ticker1").Base<Behaviour>().Op("Ping", &Ticker<1>::Ping);
    r.Component<Ticker<2>>("Ticker2").Base<Behaviour>().Op("Ping", &Ticker<2>::Ping);
    r.Component<Ticker<3>>("Ticker3").Base<Behaviour>().Op("Ping", &Ticker<3>::Ping);
    r.Component<Ticker<4>>("Ticker4").Base<Behaviour>().Op("Ping", &Ticker<4>::Ping);
}

double Nanos(Clock::duration d) { return std::chrono::duration<double, std::nano>(d).count(); }

void Report(benchmark::State& state, double ours, double base, double items) {
    state.counters["ours_ns"] = ours / items;
    state.counters["base_ns"] = base / items;
    state.counters["ratio"] = ours / base;
}

void FrameOfBehaviours(benchmark::State& state, double inactiveShare) {
    RegisterBenchTypes();
    const int n = static_cast<int>(state.range(0));
    World world;
    std::mt19937 rng(7);
    std::vector<int> kinds(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) kinds[static_cast<size_t>(i)] = i % 4;
    std::shuffle(kinds.begin(), kinds.end(), rng);
    int active = 0;
    for (int i = 0; i < n; ++i) {
        GameObject& go = world.CreateGameObject("o");
        switch (kinds[static_cast<size_t>(i)]) {
            case 0:
                go.AddComponent<Ticker<1>>();
                break;
            case 1:
                go.AddComponent<Ticker<2>>();
                break;
            case 2:
                go.AddComponent<Ticker<3>>();
                break;
            default:
                go.AddComponent<Ticker<4>>();
                break;
        }
        if (static_cast<double>(i % 10) < inactiveShare * 10)
            go.SetActive(false);
        else
            ++active;
    }
    world.Step(0.02f);  // starts
    // Baseline: the same active behaviours, held in a plain array grouped by type.
    std::vector<Behaviour*> bare;
    for (int k = 0; k < 4; ++k)
        for (GameObject* go : world.AllObjects()) {
            if (!go->activeInHierarchy()) continue;
            for (const auto& c : go->components()) {
                auto* b = dynamic_cast<Behaviour*>(c.get());
                if (!b) continue;
                bool kind = k == 0   ? dynamic_cast<Ticker<1>*>(b) != nullptr
                            : k == 1 ? dynamic_cast<Ticker<2>*>(b) != nullptr
                            : k == 2 ? dynamic_cast<Ticker<3>*>(b) != nullptr
                                     : dynamic_cast<Ticker<4>*>(b) != nullptr;
                if (kind) bare.push_back(b);
            }
        }
    double ours = 0, base = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        world.Step(0.001f);  // short step: no fixed steps
        auto t1 = Clock::now();
        for (Behaviour* b : bare) b->Update();
        auto t2 = Clock::now();
        benchmark::ClobberMemory();
        ours += Nanos(t1 - t0);
        base += Nanos(t2 - t1);
    }
    Report(state, ours, base, static_cast<double>(state.iterations()) * std::max(active, 1));
}

void BM_FrameAllActive(benchmark::State& state) { FrameOfBehaviours(state, 0.0); }
void BM_FrameNinetyPercentInactive(benchmark::State& state) { FrameOfBehaviours(state, 0.9); }
BENCHMARK(BM_FrameAllActive)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameNinetyPercentInactive)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

struct Waiter : Behaviour {
    long long resumes = 0;
    // The bare loop's body: a count of its own in one array, so that both sides do the same work
    // between resumes and the ratio is what resuming costs.
    Routine Loop(long long& count) {
        for (;;) {
            co_await NextFrame();
            ++count;
        }
    }
    // Counting in its behaviour instead: one more cache line per resume (own_field_ns).
    Routine LoopOwnField() {
        for (;;) {
            co_await NextFrame();
            ++resumes;
        }
    }
};

// Holds a behaviour with no Update and no sequence: what a frame costs besides the resumes.
struct Resting : Behaviour {};

struct StateMachine {
    virtual ~StateMachine() = default;
    virtual void Step() = 0;
};
struct CountingMachine : StateMachine {
    long long steps = 0;
    int state = 0;
    void Step() override {
        state = (state + 1) & 1;
        ++steps;
    }
};

// The floor for a resume: a coroutine with no scheduler, resumed from a plain list of handles.
struct BareRoutine {
    struct promise_type {
        BareRoutine get_return_object() {
            return {std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    std::coroutine_handle<promise_type> handle;
};

BareRoutine BareLoop(long long& resumes) {
    for (;;) {
        co_await std::suspend_always{};
        ++resumes;
    }
}

void BM_RoutineResume(benchmark::State& state) {
    RegisterBenchTypes();
    World world;
    const int n = 10000;
    std::vector<long long> counts(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        auto& w = world.CreateGameObject("w").AddComponent<Waiter>();
        w.StartCoroutine(w.Loop(counts[static_cast<size_t>(i)]));
    }
    world.Step(0.001f);
    std::vector<std::unique_ptr<StateMachine>> machines;
    for (int i = 0; i < n; ++i) machines.push_back(std::make_unique<CountingMachine>());
    std::vector<long long> bareCounts(static_cast<size_t>(n));
    std::vector<std::coroutine_handle<>> bare;
    for (int i = 0; i < n; ++i) {
        auto h = BareLoop(bareCounts[static_cast<size_t>(i)]).handle;
        h.resume();  // to its first wait
        bare.push_back(h);
    }
    double ours = 0, base = 0, virt = 0;
    for (auto _ : state) {
        // One frame with only the routines resuming, against the same number of bare resumes
        // and of virtual steps.
        auto t0 = Clock::now();
        world.Step(0.001f);
        auto t1 = Clock::now();
        for (auto h : bare) h.resume();
        auto t2 = Clock::now();
        for (auto& m : machines) m->Step();
        auto t3 = Clock::now();
        benchmark::ClobberMemory();
        ours += Nanos(t1 - t0);
        base += Nanos(t2 - t1);
        virt += Nanos(t3 - t2);
    }
    const double items = static_cast<double>(state.iterations()) * n;
    Report(state, ours, base, items);
    state.counters["virtual_ns"] = virt / items;
    // As many frames of as many objects with nothing to resume, per object: what ours_ns holds
    // besides the resumes (next to nothing). Made and run after the loop above, so that it
    // changes nothing there.
    World resting;
    for (int i = 0; i < n; ++i) resting.CreateGameObject("r").AddComponent<Resting>();
    resting.Step(0.001f);
    const auto i0 = Clock::now();
    for (benchmark::IterationCount i = 0; i < state.iterations(); ++i) resting.Step(0.001f);
    state.counters["idle_frame_ns"] = Nanos(Clock::now() - i0) / items;
    // The same sequences counting in their behaviours, per resume.
    World own;
    for (int i = 0; i < n; ++i) {
        auto& w = own.CreateGameObject("w").AddComponent<Waiter>();
        w.StartCoroutine(w.LoopOwnField());
    }
    own.Step(0.001f);
    const auto o0 = Clock::now();
    for (benchmark::IterationCount i = 0; i < state.iterations(); ++i) own.Step(0.001f);
    state.counters["own_field_ns"] = Nanos(Clock::now() - o0) / items;
    for (auto h : bare) h.destroy();
}
BENCHMARK(BM_RoutineResume)->Unit(benchmark::kMicrosecond);

void BM_NamedMessage(benchmark::State& state) {
    RegisterBenchTypes();
    World world;
    GameObject& go = world.CreateGameObject("target");
    auto& t = go.AddComponent<Ticker<1>>();
    Behaviour* direct = &t;
    benchmark::DoNotOptimize(direct);  // a real virtual call, not an inlined one
    const int batch = 1000;
    double ours = 0, base = 0;
    // Resolved beforehand, as scene events, scheduled calls and step messages are at load.
    const MessageId message = MessageId::Of("Ping");
    const std::string byName = "Ping";
    double named = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int i = 0; i < batch; ++i) go.SendMessage(message);
        auto t1 = Clock::now();
        for (int i = 0; i < batch; ++i) {
            direct->Update();
            benchmark::ClobberMemory();
        }
        auto t2 = Clock::now();
        for (int i = 0; i < batch; ++i) go.SendMessage(byName);
        auto t3 = Clock::now();
        benchmark::DoNotOptimize(t.ticks);
        benchmark::ClobberMemory();
        ours += Nanos(t1 - t0);
        base += Nanos(t2 - t1);
        named += Nanos(t3 - t2);
    }
    Report(state, ours, base, static_cast<double>(state.iterations()) * batch);
    // The same message sent by its name (one lookup of the name per send).
    state.counters["by_name_ns"] = named / (static_cast<double>(state.iterations()) * batch);
}
BENCHMARK(BM_NamedMessage);

std::string TenThousandObjectScene() {
    std::string s = "{ \"objects\": [\n";
    for (int i = 0; i < 10000; ++i) {
        s += "  { \"id\": \"o" + std::to_string(i) + "\", \"name\": \"Object" + std::to_string(i) +
             "\", \"tag\": \"Untagged\", \"position\": [" + std::to_string(i % 100) + ", 0, " +
             std::to_string(i / 100) +
             "], \"rotation\": [0, 90, 0], \"components\": [ { \"component\": \"Ticker" +
             std::to_string(1 + i % 4) + "\", \"enabled\": true } ] }";
        s += i + 1 < 10000 ? ",\n" : "\n";
    }
    return s + "] }\n";
}

void BM_LoadScene10k(benchmark::State& state) {
    RegisterBenchTypes();
    const std::string text = TenThousandObjectScene();
    simdjson::dom::parser parser;
    double ours = 0, base = 0;
    for (auto _ : state) {
        World world;
        auto t0 = Clock::now();
        world.scenes().OpenFromText(text, "Big");
        auto t1 = Clock::now();
        simdjson::padded_string padded(text);
        auto doc = parser.parse(padded);
        benchmark::DoNotOptimize(doc);
        auto t2 = Clock::now();
        ours += Nanos(t1 - t0);
        base += Nanos(t2 - t1);
    }
    state.counters["bytes"] = static_cast<double>(text.size());
    Report(state, ours, base, static_cast<double>(state.iterations()));
}
BENCHMARK(BM_LoadScene10k)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sg

BENCHMARK_MAIN();

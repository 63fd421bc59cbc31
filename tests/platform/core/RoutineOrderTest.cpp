// Which timed sequences resume, and in what order, when many wait, nest, start and stop one
// another in the same frames; and stopping a sequence that is still running.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace sg {
namespace {

// One step of a scripted sequence: what it does when it resumes, then how it waits.
enum class Wait { Frame, Scaled, Real, NestedFrame, NestedScaled, End };
struct Action {
    Wait wait = Wait::Frame;
    int frames = 1;  // timed waits: due this many frames after the one they begin in
    int stop = -1;   // the sequence it stops first, if any
    int start = -1;  // the sequence it starts first, if any
};
using Script = std::vector<Action>;
using Entry = std::tuple<long long, int, int>;  // (frame, sequence, step)

constexpr double kStep = 0.02;  // unscaled seconds a frame
constexpr double kScale = 0.5;  // scaled clock
// A wait of (n - 0.65) frames is due n frames later, far from any frame boundary.
double SecondsFor(int frames, double clockStep) { return (frames - 0.65) * clockStep; }

struct Scripted : Behaviour {
    const std::vector<Script>* scripts = nullptr;
    std::vector<Entry>* log = nullptr;
    std::vector<Coroutine>* handles = nullptr;
    std::map<long long, std::vector<int>>* updateStarts = nullptr;
    std::map<long long, std::vector<int>>* updateStops = nullptr;
    std::map<long long, std::vector<int>>* lateStarts = nullptr;

    Routine ChildWait(Wait wait, int frames) {
        if (wait == Wait::NestedFrame)
            co_await NextFrame();
        else
            co_await Seconds(SecondsFor(frames, kStep * kScale));
    }
    Routine Run(int who) {
        const Script& script = (*scripts)[static_cast<size_t>(who)];
        for (size_t step = 0; step < script.size(); ++step) {
            const Action& a = script[step];
            log->emplace_back(Time::frameCount(), who, static_cast<int>(step));
            if (a.stop >= 0) StopCoroutine((*handles)[static_cast<size_t>(a.stop)]);
            if (a.start >= 0) Begin(a.start);
            switch (a.wait) {
                case Wait::Frame:
                    co_await NextFrame();
                    break;
                case Wait::Scaled:
                    co_await Seconds(SecondsFor(a.frames, kStep * kScale));
                    break;
                case Wait::Real:
                    co_await RealSeconds(SecondsFor(a.frames, kStep));
                    break;
                case Wait::NestedFrame:
                case Wait::NestedScaled:
                    co_await ChildWait(a.wait, a.frames);
                    break;
                case Wait::End:
                    co_return;
            }
        }
    }
    void Begin(int who) {
        Coroutine& h = (*handles)[static_cast<size_t>(who)];
        if (!h.running()) h = StartCoroutine(Run(who));  // one of each at a time
    }
    void RunAt(std::map<long long, std::vector<int>>* at, bool stop) {
        auto it = at->find(Time::frameCount());
        if (it == at->end()) return;
        for (int who : it->second)
            if (stop)
                StopCoroutine((*handles)[static_cast<size_t>(who)]);
            else
                Begin(who);
    }
    void Update() override {
        RunAt(updateStops, true);
        RunAt(updateStarts, false);
    }
    void LateUpdate() override { RunAt(lateStarts, false); }
};

// The order the engine promises, computed without it: each frame, the waits due in it resume
// in the order they began; a wait never ends in the frame it began in.
class Model {
public:
    explicit Model(const std::vector<Script>& scripts) : scripts_(scripts) {}
    std::vector<Entry> log;

    void Start(long long frame, int who) {
        if (pending_.count(who)) return;  // one of each at a time
        step_[who] = 0;
        Resume(frame, who);
    }
    void Stop(int who) { pending_.erase(who); }
    void ResumePhase(long long frame) {
        std::vector<std::pair<uint64_t, int>> due;
        for (auto [who, wait] : pending_)
            if (wait.second == frame) due.emplace_back(wait.first, who);
        std::sort(due.begin(), due.end());
        for (auto [order, who] : due) {
            auto it = pending_.find(who);
            if (it == pending_.end() || it->second.first != order) continue;  // stopped meanwhile
            pending_.erase(it);
            ++step_[who];
            Resume(frame, who);
        }
    }

private:
    void Resume(long long frame, int who) {
        const Script& script = scripts_[static_cast<size_t>(who)];
        const size_t step = step_[who];
        if (step >= script.size()) return;
        const Action& a = script[step];
        log.emplace_back(frame, who, static_cast<int>(step));
        if (a.stop >= 0) Stop(a.stop);
        if (a.start >= 0) Start(frame, a.start);
        if (a.wait == Wait::End) return;
        const bool frameWait = a.wait == Wait::Frame || a.wait == Wait::NestedFrame;
        pending_[who] = {++order_, frame + (frameWait ? 1 : std::max(1, a.frames))};
    }
    const std::vector<Script>& scripts_;
    std::map<int, size_t> step_;
    std::map<int, std::pair<uint64_t, long long>> pending_;  // who -> (order, due frame)
    uint64_t order_ = 0;
};

class RoutineOrderTest : public ::testing::Test {
protected:
    World world;
};

TEST_F(RoutineOrderTest, ManySequencesResumeInTheOrderTheirWaitsBegan) {
    // Sequences mixing next-frame waits, both clocks and nested waits, starting and stopping
    // one another during the resume phase, from Update (before it) and from LateUpdate (after
    // it). Enough of them that the waiting lists grow while entries wait in them.
    const int count = 150;
    uint32_t seed = 12345;
    auto next = [&seed](uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    std::vector<Script> scripts(count);
    for (int who = 0; who < count; ++who) {
        const uint32_t length = 5 + next(30);
        for (uint32_t s = 0; s < length; ++s) {
            Action a;
            const uint32_t kind = next(10);
            a.wait = kind < 4    ? Wait::Frame
                     : kind < 6  ? Wait::Scaled
                     : kind < 8  ? Wait::Real
                     : kind == 8 ? Wait::NestedFrame
                                 : Wait::NestedScaled;
            a.frames = static_cast<int>(next(5)) - 1;  // -1 and 0: the next frame, like 1
            // Stops and starts only of sequences that cannot be running: those of a higher
            // number are started only by lower ones, so none stops one that started it.
            if (s > 0 && next(8) == 0) a.stop = static_cast<int>(next(count));
            if (s > 0 && next(12) == 0 && who + 1 < count)
                a.start = who + 1 + static_cast<int>(next(static_cast<uint32_t>(count - who - 1)));
            if (a.stop == who || (a.stop >= 0 && a.stop < who)) a.stop = -1;
            scripts[static_cast<size_t>(who)].push_back(a);
        }
        scripts[static_cast<size_t>(who)].back().wait = Wait::End;
    }
    std::map<long long, std::vector<int>> updateStarts, updateStops, lateStarts;
    for (int who = 0; who < count; who += 3) updateStarts[1 + next(40)].push_back(who);
    for (int who = 1; who < count; who += 3) lateStarts[1 + next(40)].push_back(who);
    for (int i = 0; i < 30; ++i) updateStops[1 + next(60)].push_back(static_cast<int>(next(count)));

    std::vector<Entry> log;
    std::vector<Coroutine> handles(count);
    world.time().timeScale = static_cast<float>(kScale);
    auto& s = world.CreateGameObject("S").AddComponent<Scripted>();
    s.scripts = &scripts;
    s.log = &log;
    s.handles = &handles;
    s.updateStarts = &updateStarts;
    s.updateStops = &updateStops;
    s.lateStarts = &lateStarts;
    for (int who = 2; who < count; who += 3) s.Begin(who);  // before the first frame

    Model model(scripts);
    for (int who = 2; who < count; who += 3) model.Start(0, who);
    const long long frames = 120;
    for (long long f = 1; f <= frames; ++f) {
        world.Step(static_cast<float>(kStep));
        // What the engine did in frame f, against the model: Update, the resume phase, then
        // LateUpdate.
        for (int who : updateStops[f]) model.Stop(who);
        for (int who : updateStarts[f]) model.Start(f, who);
        model.ResumePhase(f);
        for (int who : lateStarts[f]) model.Start(f, who);
    }
    ASSERT_GT(model.log.size(), 1500u);  // the scripts do run long
    ASSERT_EQ(log.size(), model.log.size());
    for (size_t i = 0; i < log.size(); ++i) ASSERT_EQ(log[i], model.log[i]) << "entry " << i;
}

// A sequence that starts another, and whose own sequences are ended by what that other one
// does before its first wait: the first is still running (it is in the middle of starting the
// other), so it runs on to its next wait and ends there. State lives outside the behaviour,
// which may be destroyed.
struct Outer : Behaviour {
    std::vector<std::string>* log = nullptr;
    Coroutine* self = nullptr;
    std::function<void(Outer&)> stop;
    Routine First() {
        log->push_back("start");
        StartCoroutine(Inner());
        log->push_back("after inner started");
        co_await NextFrame();
        log->push_back("resumed");
    }
    Routine Inner() {
        stop(*this);
        co_await NextFrame();
        log->push_back("inner resumed");
    }
    Routine Later() {
        co_await NextFrame();
        log->push_back("later");
        stop(*this);
        co_await NextFrame();
        log->push_back("resumed");
    }
};

TEST_F(RoutineOrderTest, ASequenceStoppedWhileItRunsEndsAtItsNextWait) {
    struct Case {
        const char* name;
        bool nested;  // stopped from a sequence it started, else by itself in a later frame
        std::function<void(Outer&)> stop;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"its object deactivated from a sequence it started",
         true,
         [](Outer& o) { o.gameObject().SetActive(false); },
         {"start", "after inner started"}},
        {"all its behaviour's sequences stopped from one it started",
         true,
         [](Outer& o) { o.StopAllCoroutines(); },
         {"start", "after inner started"}},
        {"destroyed at once from a sequence it started",
         true,
         [](Outer& o) { World::Current().DestroyImmediate(&o.gameObject()); },
         {"start", "after inner started"}},
        {"stopped by itself", false, [](Outer& o) { o.StopCoroutine(*o.self); }, {"later"}},
        {"its object deactivated by itself",
         false,
         [](Outer& o) { o.gameObject().SetActive(false); },
         {"later"}},
        {"destroyed at once by itself",
         false,
         [](Outer& o) { World::Current().DestroyImmediate(&o.gameObject()); },
         {"later"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        std::vector<std::string> log;
        Coroutine self;
        auto& o = w.CreateGameObject("O").AddComponent<Outer>();
        o.log = &log;
        o.self = &self;
        o.stop = c.stop;
        self = o.StartCoroutine(c.nested ? o.First() : o.Later());
        for (int i = 0; i < 3; ++i) w.Step(0.02f);
        EXPECT_EQ(log, c.expected);
        EXPECT_FALSE(self.running());
    }
}

TEST_F(RoutineOrderTest, StoppingWaitingSequencesFromAnEarlierOneInTheSameFrameSkipsThem) {
    // Sequence k stops sequence k+1 when it resumes, for even k: of those waiting a frame (a
    // next-frame wait, a nested one, a timed one due then), the odd ones never resume.
    struct Stopper : Behaviour {
        std::vector<Coroutine> handles;
        std::vector<int> resumed;
        Routine Waits(int who) {
            if (who % 3 == 0)
                co_await NextFrame();
            else if (who % 3 == 1)
                co_await Nested();
            else
                co_await Seconds(0.01);
            resumed.push_back(who);
            if (who % 2 == 0) StopCoroutine(handles[static_cast<size_t>(who + 1)]);
            co_await NextFrame();
            resumed.push_back(100 + who);
        }
        Routine Nested() { co_await NextFrame(); }
    };
    auto& s = world.CreateGameObject("S").AddComponent<Stopper>();
    for (int who = 0; who < 12; ++who) s.handles.push_back(s.StartCoroutine(s.Waits(who)));
    world.Step(0.02f);
    world.Step(0.02f);
    EXPECT_EQ(s.resumed, (std::vector<int>{0, 2, 4, 6, 8, 10, 100, 102, 104, 106, 108, 110}));
    for (const Coroutine& c : s.handles) EXPECT_FALSE(c.running());
}

}  // namespace
}  // namespace sg

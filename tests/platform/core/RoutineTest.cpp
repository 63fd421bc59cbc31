// Timed sequences, scheduled calls and named messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Reflection.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace sg {
namespace {

// Steps a world by hand and compares what each behaviour recorded with the frame it was due in. A
// sequence runs to its first wait inside StartCoroutine and goes on only during Step, so the
// assertions sit between calls to Frames. Sequencer logs the progress of its waits and counts
// operation calls, ZeroWaiter starts its waits from within a frame, and Sleeper notes which
// sequence woke and when. The expected frames rest on the default step of 0.02 s, so changing it
// moves them.
struct Sequencer : Behaviour {
    std::vector<std::string> log;
    int pings = 0;
    Routine Steps() {
        log.push_back("begin");
        co_await Seconds(0.1);
        log.push_back("after 0.1");
        co_await NextFrame();
        log.push_back("next frame");
        co_await Inner();
        log.push_back("end");
    }
    Routine Inner() {
        log.push_back("inner");
        co_await RealSeconds(0.05);
        log.push_back("inner done");
    }
    // The wait comes first so that the throw happens while the world is stepping, not inside the
    // caller's StartCoroutine.
    Routine Fails() {
        co_await NextFrame();
        throw PlatformError("boom");
    }
    void Ping() { ++pings; }
    void Named(int x) { pings += x; }
};

// Invoke and SendMessage find operations by these names; one takes no argument and the other takes
// one, which is the difference the tests rely on.
void Describe(Registry& r) {
    r.Component<Sequencer>("Sequencer")
        .Base<Behaviour>()
        .Op("Ping", &Sequencer::Ping)
        .Op("Named", &Sequencer::Named);
}

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override { Describe(Registry::Instance()); }
    // googletest builds a new fixture for each test, so each has its own world and the frame
    // numbers in the tests count from its first step.
    World world;
    void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
};

TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenResumesInOrder) {
    auto& s = world.CreateGameObject("S").AddComponent<Sequencer>();
    s.StartCoroutine(s.Steps());
    EXPECT_EQ(s.log, (std::vector<std::string>{"begin"}));
    Frames(4);  // 0.08 s
    EXPECT_EQ(s.log.size(), 1u);
    Frames(1);  // 0.10 s
    EXPECT_EQ(s.log.back(), "after 0.1");
    // One resume passes through two log lines: "next frame" is written, then Inner starts and logs
    // "inner" before its own wait.
    Frames(1);
    EXPECT_EQ(s.log.back(), "inner");
    // Inner began waiting at 0.12 s, so its 0.05 s are over at 0.17 s and the step to 0.18 s is
    // the first to reach that. Steps goes on in the same frame, which is why "end" is there too.
    Frames(3);
    EXPECT_EQ(s.log, (std::vector<std::string>{"begin", "after 0.1", "next frame", "inner",
                                               "inner done", "end"}));
}

TEST_F(RoutineTest, DeactivationEndsSequencesOfObjectAndChildren) {
    GameObject& parent = world.CreateGameObject("P");
    auto& s = world.CreateGameObject("C", &parent.transform()).AddComponent<Sequencer>();
    Coroutine c = s.StartCoroutine(s.Steps());
    EXPECT_TRUE(c.running());
    parent.SetActive(false);
    EXPECT_FALSE(c.running());
    // Reactivating must not revive the ended sequence: 20 frames are 0.4 s, well past its 0.1 s
    // wait.
    parent.SetActive(true);
    Frames(20);
    EXPECT_EQ(s.log, (std::vector<std::string>{"begin"}));
}

TEST_F(RoutineTest, RealSecondsIgnoreTimeScale) {
    auto& s = world.CreateGameObject("S").AddComponent<Sequencer>();
    world.time().timeScale = 0;
    s.StartCoroutine(s.Inner());
    // Three frames make 0.06 s of unscaled time, enough for the 0.05 s wait although the scaled
    // clock stands still.
    Frames(3);
    EXPECT_EQ(s.log.back(), "inner done");
}

TEST_F(RoutineTest, ExceptionInSequenceIsLogged) {
    ScopedLogCapture log;
    auto& s = world.CreateGameObject("S").AddComponent<Sequencer>();
    s.StartCoroutine(s.Fails());
    // The first frame resumes the sequence and it throws; the second shows that it is not resumed
    // and logged again.
    Frames(2);
    ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    EXPECT_EQ(log.Texts(LogLevel::Error)[0], "Sequencer on 'S' (timed sequence): boom");
}

TEST_F(RoutineTest, InvokeOnceRepeatingAndCancel) {
    auto& s = world.CreateGameObject("S").AddComponent<Sequencer>();
    s.Invoke("Ping", 0.1f);
    Frames(4);
    EXPECT_EQ(s.pings, 0);
    Frames(1);
    EXPECT_EQ(s.pings, 1);
    Frames(10);
    EXPECT_EQ(s.pings, 1);
    s.InvokeRepeating("Ping", 0.0f, 0.1f);
    Frames(1);
    EXPECT_EQ(s.pings, 2);
    // Ten frames are 0.2 s, so a period of 0.1 s adds two calls to the 2 counted so far.
    Frames(10);
    EXPECT_EQ(s.pings, 4);
    EXPECT_TRUE(s.IsInvoking("Ping"));
    s.CancelInvoke("Ping");
    Frames(10);
    EXPECT_EQ(s.pings, 4);
    EXPECT_FALSE(s.IsInvoking("Ping"));
}

TEST_F(RoutineTest, MessagesReachActiveObjectsOnlyAndChildrenByBroadcast) {
    GameObject& parent = world.CreateGameObject("P");
    auto& a = parent.AddComponent<Sequencer>();
    auto& b = world.CreateGameObject("C", &parent.transform()).AddComponent<Sequencer>();
    parent.SendMessage("Ping");
    EXPECT_EQ(a.pings, 1);
    EXPECT_EQ(b.pings, 0);
    parent.BroadcastMessage("Ping");
    EXPECT_EQ(a.pings, 2);
    EXPECT_EQ(b.pings, 1);
    parent.SendMessage("NoSuchOperation");  // no receiver: no error
    parent.SetActive(false);
    parent.SendMessage("Ping");
    EXPECT_EQ(a.pings, 2);
}

// "Named" takes an argument: a message or a scheduled call must not run it with a made-up 0.
TEST_F(RoutineTest, MessagesAndScheduledCallsRunOnlyOperationsWithoutArgument) {
    ScopedLogCapture log;
    auto& s = world.CreateGameObject("S").AddComponent<Sequencer>();
    s.pings = 5;
    s.gameObject().SendMessage("Named");
    EXPECT_EQ(s.pings, 5);
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
    s.Invoke("Named", 0);
    Frames(2);
    EXPECT_EQ(s.pings, 5);
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{
                  "Sequencer on 'S' has no operation 'Named' that takes no argument"}));
}

struct ZeroWaiter : Behaviour {
    std::vector<long long> frames;
    Routine WaitNothing(double seconds) {
        co_await Seconds(seconds);
        frames.push_back(Time::frameCount());
        co_await RealSeconds(seconds);
        frames.push_back(Time::frameCount());
    }
    // Update runs before waits are resumed in a frame, so a wait that is already over when it
    // begins could end in frame 2 itself if nothing held it back to frame 3.
    void Update() override {
        if (Time::frameCount() == 2) {
            StartCoroutine(WaitNothing(0));
            StartCoroutine(WaitNothing(-1));
        }
    }
};

TEST_F(RoutineTest, AZeroOrNegativeWaitResumesOnTheNextFrame) {
    auto& z = world.CreateGameObject("Z").AddComponent<ZeroWaiter>();
    Frames(2);
    EXPECT_TRUE(z.frames.empty());  // started in frame 2's update: not resumed in frame 2
    Frames(1);
    EXPECT_EQ(z.frames, (std::vector<long long>{3, 3}));
    Frames(1);
    EXPECT_EQ(z.frames, (std::vector<long long>{3, 3, 4, 4}));
}

}  // namespace
}  // namespace sg

namespace sg {
namespace {

struct Sleeper : Behaviour {
    // Owned by the test, which must set it before a sequence gets past its wait, since the resumed
    // code writes through it.
    std::vector<std::pair<int, long long>>* woke = nullptr;  // (who, frame)
    Routine Sleep(int who, double seconds, bool real) {
        if (real)
            co_await RealSeconds(seconds);
        else
            co_await Seconds(seconds);
        woke->emplace_back(who, Time::frameCount());
    }
    Routine Frame(int who) {
        co_await NextFrame();
        woke->emplace_back(who, Time::frameCount());
    }
};

TEST_F(RoutineTest, TimedWaitsResumeInTheirFrameAndStoppedOnesNever) {
    // Many waits of mixed lengths and clocks, a third of them stopped before they are due: each
    // of the others resumes in the first frame whose time reaches its due time, exactly once.
    std::vector<std::pair<int, long long>> woke;
    auto& s = world.CreateGameObject("S").AddComponent<Sleeper>();
    s.woke = &woke;
    world.time().timeScale = 0.5f;  // the two clocks run apart
    const int count = 300;
    std::vector<Coroutine> handles;
    std::vector<double> waits;
    for (int i = 0; i < count; ++i) {
        // Waits run from 0 to 1.3 s in a scattered order, so they all end within the 2 s of scaled
        // time run below. Odd numbers use the unscaled clock.
        waits.push_back(((i * 37) % 101) * 0.013);
        handles.push_back(s.StartCoroutine(s.Sleep(i, waits.back(), i % 2 == 1)));
    }
    for (int i = 0; i < count; i += 3) s.StopCoroutine(handles[static_cast<size_t>(i)]);
    Frames(200);  // 4 s unscaled, 2 s scaled
    // -1 marks a sequence that has not resumed, which serves both the check for a second resume
    // and the one for stopped sequences.
    std::vector<long long> frameOf(count, -1);
    for (auto [who, frame] : woke) {
        EXPECT_EQ(frameOf[static_cast<size_t>(who)], -1) << who << " resumed twice";
        frameOf[static_cast<size_t>(who)] = frame;
    }
    for (int i = 0; i < count; ++i) {
        const auto at = static_cast<size_t>(i);
        if (i % 3 == 0) {
            EXPECT_EQ(frameOf[at], -1) << i << " was stopped";
            continue;
        }
        // Frame k has run k steps of 0.02 s (0.01 s scaled); never in the starting frame 0.
        const double step = i % 2 == 1 ? 0.02 : 0.01;
        // Rounds up to the first frame that reaches the due time: number 1 waits 0.481 s unscaled,
        // 24.05 steps, so frame 25. The small subtraction keeps a rounding error just above a
        // whole number from adding a frame, and the minimum of 1 covers number 101, whose wait is
        // 0.
        const long long expected =
            std::max<long long>(1, static_cast<long long>(std::ceil(waits[at] / step - 1e-4)));
        EXPECT_EQ(frameOf[at], expected) << i << " waited " << waits[at];
    }
}

TEST_F(RoutineTest, SequencesDueInOneFrameResumeInTheOrderTheyBeganWaiting) {
    std::vector<std::pair<int, long long>> woke;
    auto& s = world.CreateGameObject("S").AddComponent<Sleeper>();
    s.woke = &woke;
    s.StartCoroutine(s.Sleep(0, 0.05, false));  // due in frame 3 (0.06 s)
    s.StartCoroutine(s.Sleep(1, 0.01, true));   // due at 0.02, ...
    Frames(1);                                  // ... resumed in frame 1
    s.StartCoroutine(s.Sleep(2, 0.0, false));   // due in the next frame, as are
    s.StartCoroutine(s.Frame(3));               // a next-frame wait and
    s.StartCoroutine(s.Sleep(4, 0.02, true));   // a wait that ends in frame 2
    s.StartCoroutine(s.Sleep(5, 0.005, false));
    Frames(1);
    s.StartCoroutine(s.Frame(6));
    s.StartCoroutine(s.Sleep(7, -1, false));
    Frames(1);
    // Order follows the start of the wait, not the due time: 5 is due at 0.025 s and 4 at 0.04 s,
    // yet 4 resumes first because it began first. Likewise 0, waiting since before the first
    // frame, comes ahead of 6 and 7.
    EXPECT_EQ(woke, (std::vector<std::pair<int, long long>>{
                        {1, 1}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {0, 3}, {6, 3}, {7, 3}}));
}

}  // namespace
}  // namespace sg

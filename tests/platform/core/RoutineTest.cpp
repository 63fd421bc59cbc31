// Timed sequences, scheduled calls and named messages.
#include <gtest/gtest.h>

#include "platform/core/Reflection.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace sg {
namespace {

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
    Routine Fails() {
        co_await NextFrame();
        throw PlatformError("boom");
    }
    void Ping() { ++pings; }
    void Named(int x) { pings += x; }
};

void Describe(Registry& r) {
    r.Component<Sequencer>("Sequencer")
        .Base<Behaviour>()
        .Op("Ping", &Sequencer::Ping)
        .Op("Named", &Sequencer::Named);
}

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override { Describe(Registry::Instance()); }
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
    Frames(1);
    EXPECT_EQ(s.log.back(), "inner");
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
    parent.SetActive(true);
    Frames(20);
    EXPECT_EQ(s.log, (std::vector<std::string>{"begin"}));
}

TEST_F(RoutineTest, RealSecondsIgnoreTimeScale) {
    auto& s = world.CreateGameObject("S").AddComponent<Sequencer>();
    world.time().timeScale = 0;
    s.StartCoroutine(s.Inner());
    Frames(3);
    EXPECT_EQ(s.log.back(), "inner done");
}

TEST_F(RoutineTest, ExceptionInSequenceIsLogged) {
    ScopedLogCapture log;
    auto& s = world.CreateGameObject("S").AddComponent<Sequencer>();
    s.StartCoroutine(s.Fails());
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

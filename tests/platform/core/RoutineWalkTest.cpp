// A frame in which only next-frame waits are due: what one sequence does while it runs (ending,
// failing, stopping itself or others, starting or nesting sequences) leaves the others resuming
// in the order their waits began.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Reflection.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace sg {
namespace {

enum class WalkerAct {
    None,
    StopLater,        // stops sequence 4, waiting later in this frame's list
    StopEarlier,      // stops sequence 0, resumed already and waiting for the next frame
    StopSelf,         // stops itself while it runs
    End,              // returns
    Throw,            // fails
    DeactivateLater,  // deactivates sequence 4's object
    DestroySelf,      // destroys its own object at once
    StartShort,       // starts a sequence that ends before its first wait
    StartWaiting,     // starts a sequence that waits a frame, then ends
    Nest,             // awaits a nested sequence that waits a frame
};

constexpr int kCount = 6;
constexpr int kActor = 2;  // the sequence that acts, in frame 2

struct Walker : Behaviour {
    int who = 0;
    WalkerAct act = WalkerAct::None;
    std::string* log = nullptr;
    std::vector<Walker*>* all = nullptr;
    Coroutine self;

    void Note(const std::string& what) {
        *log += std::to_string(Time::frameCount()) + ":" + what + " ";
    }
    Routine Short() {
        Note("s");
        co_return;
    }
    Routine Waiting() {
        Note("w");
        co_await NextFrame();
        Note("w");
    }
    Routine Child() {
        co_await NextFrame();
        Note("c");
    }
    Routine Run() {
        for (int step = 0; step < 3; ++step) {
            co_await NextFrame();
            Note(std::to_string(who));
            if (who != kActor || Time::frameCount() != 2) continue;
            switch (act) {
                case WalkerAct::None:
                    break;
                case WalkerAct::StopLater:
                    (*all)[4]->StopCoroutine((*all)[4]->self);
                    break;
                case WalkerAct::StopEarlier:
                    (*all)[0]->StopCoroutine((*all)[0]->self);
                    break;
                case WalkerAct::StopSelf:
                    StopCoroutine(self);
                    break;
                case WalkerAct::End:
                    co_return;
                case WalkerAct::Throw:
                    throw std::runtime_error("boom");
                case WalkerAct::DeactivateLater:
                    (*all)[4]->gameObject().SetActive(false);
                    break;
                case WalkerAct::DestroySelf:
                    World::Current().DestroyImmediate(&gameObject());
                    break;
                case WalkerAct::StartShort:
                    StartCoroutine(Short());
                    break;
                case WalkerAct::StartWaiting:
                    StartCoroutine(Waiting());
                    break;
                case WalkerAct::Nest:
                    co_await Child();
                    break;
            }
        }
    }
};

class RoutineWalkTest : public ::testing::Test {
protected:
    void SetUp() override { Registry::Instance().Component<Walker>("Walker").Base<Behaviour>(); }
};

TEST_F(RoutineWalkTest, WhatOneSequenceDoesWhileItRunsLeavesTheOthersInOrder) {
    struct Case {
        const char* name;
        WalkerAct act;
        bool stopBeforeFrame2;  // sequence 3 stopped from outside before frame 2's resume phase
        std::string expected;
    };
    const std::string frame1 = "1:0 1:1 1:2 1:3 1:4 1:5 ";
    const std::string all2 = "2:0 2:1 2:2 2:3 2:4 2:5 ";
    const std::vector<Case> cases = {
        {"nothing", WalkerAct::None, false, frame1 + all2 + "3:0 3:1 3:2 3:3 3:4 3:5 "},
        {"stops one later in the list", WalkerAct::StopLater, false,
         frame1 + "2:0 2:1 2:2 2:3 2:5 3:0 3:1 3:2 3:3 3:5 "},
        {"stops one resumed earlier in the frame", WalkerAct::StopEarlier, false,
         frame1 + all2 + "3:1 3:2 3:3 3:4 3:5 "},
        {"stops itself", WalkerAct::StopSelf, false, frame1 + all2 + "3:0 3:1 3:3 3:4 3:5 "},
        {"ends", WalkerAct::End, false, frame1 + all2 + "3:0 3:1 3:3 3:4 3:5 "},
        {"fails", WalkerAct::Throw, false, frame1 + all2 + "3:0 3:1 3:3 3:4 3:5 "},
        {"deactivates one later in the list", WalkerAct::DeactivateLater, false,
         frame1 + "2:0 2:1 2:2 2:3 2:5 3:0 3:1 3:2 3:3 3:5 "},
        {"destroys its own object", WalkerAct::DestroySelf, false,
         frame1 + all2 + "3:0 3:1 3:3 3:4 3:5 "},
        {"starts one that ends at once", WalkerAct::StartShort, false,
         frame1 + "2:0 2:1 2:2 2:s 2:3 2:4 2:5 3:0 3:1 3:2 3:3 3:4 3:5 "},
        // The started one began waiting before the one that started it waited again.
        {"starts one that waits a frame", WalkerAct::StartWaiting, false,
         frame1 + "2:0 2:1 2:2 2:w 2:3 2:4 2:5 3:0 3:1 3:w 3:2 3:3 3:4 3:5 "},
        {"awaits a nested one", WalkerAct::Nest, false,
         frame1 + all2 + "3:0 3:1 3:c 3:3 3:4 3:5 4:2 "},
        {"nothing, with one stopped before the frame", WalkerAct::None, true,
         frame1 + "2:0 2:1 2:2 2:4 2:5 3:0 3:1 3:2 3:4 3:5 "},
        {"ends, with one stopped before the frame", WalkerAct::End, true,
         frame1 + "2:0 2:1 2:2 2:4 2:5 3:0 3:1 3:4 3:5 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedLogCapture capture;
        std::string log;
        std::vector<Walker*> all;
        {
            World world;
            for (int who = 0; who < kCount; ++who) {
                auto& w = world.CreateGameObject("W" + std::to_string(who)).AddComponent<Walker>();
                w.who = who;
                w.act = c.act;
                w.log = &log;
                w.all = &all;
                all.push_back(&w);
            }
            for (Walker* w : all) w->self = w->StartCoroutine(w->Run());
            world.Step(0.02f);
            if (c.stopBeforeFrame2) all[3]->StopCoroutine(all[3]->self);
            for (int f = 2; f <= 5; ++f) world.Step(0.02f);
            EXPECT_EQ(log, c.expected);
            // Every sequence has ended: each ran its three resumes or was ended early.
            for (int who = 0; who < kCount; ++who) {
                if (c.act == WalkerAct::DestroySelf && who == kActor)
                    continue;  // gone with its object
                EXPECT_FALSE(all[who]->self.running()) << who;
            }
        }
        const auto errors = capture.Texts(LogLevel::Error);
        if (c.act == WalkerAct::Throw) {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0], "Walker on 'W2' (timed sequence): boom");
        } else {
            EXPECT_TRUE(errors.empty());
        }
    }
}

TEST_F(RoutineWalkTest, ASequenceResumedByHandFailsAtEachWaitWithNoWorldRunningIt) {
    World world;
    auto& w = world.CreateGameObject("W").AddComponent<Walker>();
    std::string log;
    w.log = &log;
    for (int i = 0; i < 3; ++i) {
        Routine::Handle h = w.Waiting().Release();
        try {
            h.resume();
            ADD_FAILURE() << "the wait did not fail";
        } catch (const PlatformError& e) {
            EXPECT_STREQ(e.what(), "a timed sequence waited without being started by a behaviour");
        }
        h.destroy();
    }
    // Started ones wait as before.
    w.self = w.StartCoroutine(w.Waiting());
    world.Step(0.02f);
    EXPECT_FALSE(w.self.running());
    EXPECT_EQ(log, "0:w 0:w 0:w 0:w 1:w ");
}

}  // namespace
}  // namespace sg

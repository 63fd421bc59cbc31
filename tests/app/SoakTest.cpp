// The soak: its watchdog process, its memory and freeze rules, and `storygame soak` on the
// content and on small content folders made to fail in one way each.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/SoakChecks.h"
#include "app/SoakGuard.h"
#include "app/SoakRun.h"

#if defined(__SANITIZE_ADDRESS__)
#define SG_SOAK_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SG_SOAK_TEST_ASAN 1
#endif
#endif

namespace sg {
namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------- the watchdog

TEST(SoakGuard, TellsAReportedEndACrashAHangAndAnExitWithoutReportApart) {
    using End = GuardOutcome::End;
    struct Case {
        const char* name;
        std::function<int(SoakBeacon&)> body;
        End end;
        int exitCode;
        int signal;
    };
    auto play = [](SoakBeacon& b, int frames) {
        b.launch = 2;
        b.SetScene("Arena");
        for (int i = 0; i < frames; ++i) {
            b.frames = b.frames + 1;
            b.simulated = b.simulated + 0.5;
        }
    };
    const Case cases[] = {
        {"passed",
         [&](SoakBeacon& b) {
             play(b, 4);
             return 0;
         },
         End::Finished, 0, 0},
        {"failed",
         [&](SoakBeacon& b) {
             play(b, 4);
             return 1;
         },
         End::Finished, 1, 0},
        // Abort, not a segmentation fault: a sanitizer build turns the latter into an exit.
        {"crash",
         [&](SoakBeacon& b) {
             play(b, 4);
             raise(SIGABRT);
             return 0;
         },
         End::Crashed, 0, SIGABRT},
        {"hang",
         [&](SoakBeacon& b) {
             play(b, 4);
             for (;;) std::this_thread::sleep_for(std::chrono::milliseconds(10));
             return 0;
         },
         End::Hung, 0, 0},
        {"exit",
         [&](SoakBeacon& b) {
             play(b, 4);
             _exit(3);
             return 0;
         },
         End::Exited, 3, 0},
    };
    for (const Case& c : cases) {
        GuardOutcome out = RunGuarded(c.body, 0.5);
        EXPECT_EQ(out.end, c.end) << c.name;
        EXPECT_EQ(out.exitCode, c.exitCode) << c.name;
        EXPECT_EQ(out.signal, c.signal) << c.name;
        // Where the game was comes back from the child, however it ended.
        EXPECT_EQ(out.frames, 4u) << c.name;
        EXPECT_DOUBLE_EQ(out.simulated, 2.0) << c.name;
        EXPECT_EQ(out.launch, 2) << c.name;
        EXPECT_EQ(out.scene, "Arena") << c.name;
        if (c.end == End::Hung) {
            EXPECT_GE(out.hungFor, 0.5) << c.name;
        }
    }
}

TEST(SoakGuard, AFrameThatKeepsEndingIsNotAHangHoweverLongTheRun) {
    GuardOutcome out = RunGuarded(
        [](SoakBeacon& b) {
            auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(800);
            while (std::chrono::steady_clock::now() < until) {
                b.frames = b.frames + 1;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            return 0;
        },
        0.3);
    EXPECT_EQ(out.end, GuardOutcome::End::Finished);
}

TEST(SoakGuard, SignalsAreNamed) {
    EXPECT_EQ(SignalText(SIGSEGV), "SIGSEGV (Segmentation fault)");
    EXPECT_EQ(SignalText(SIGABRT), "SIGABRT (Aborted)");
}

// ---------------------------------------------------------------- memory and freezes

TEST(SoakMemoryWatch, ComparesEveryNthVisitOfASceneWithItsFirst) {
    constexpr size_t MB = 1024 * 1024;
    MemoryWatch watch(3, 8 * MB);
    std::string failure;
    // Another scene's memory does not count against Home's.
    EXPECT_EQ(watch.OnSceneEntered("Home", 100 * MB, failure), 1);
    EXPECT_EQ(watch.OnSceneEntered("City", 300 * MB, failure), 1);
    EXPECT_EQ(watch.OnSceneEntered("Home", 150 * MB, failure), 2);  // not a compared visit
    EXPECT_EQ(failure, "");
    EXPECT_EQ(watch.OnSceneEntered("Home", 107 * MB, failure), 3);
    EXPECT_EQ(failure, "");
    EXPECT_EQ(watch.largestGrowth(), static_cast<long long>(7 * MB));
    EXPECT_EQ(watch.largestGrowthScene(), "Home");
    EXPECT_EQ(watch.largestGrowthVisit(), 3);
    watch.OnSceneEntered("Home", 90 * MB, failure);
    watch.OnSceneEntered("Home", 90 * MB, failure);
    watch.OnSceneEntered("Home", 109 * MB, failure);  // visit 6
    EXPECT_EQ(failure,
              "memory grew by 9.0 MB across visits of 'Home': 100.0 MB resident at its first "
              "visit, 109.0 MB at visit 6 (limit 8.0 MB)");
    EXPECT_EQ(watch.visits().at("Home"), 6);
    EXPECT_EQ(watch.visits().at("City"), 1);
}

TEST(SoakMemoryWatch, ResidentMemoryIsReadAndThePeakCoversIt) {
    size_t now = ResidentBytes();
    EXPECT_GT(now, 0u);
    EXPECT_GE(PeakResidentBytes(), now);
}

TEST(SoakFreezeWatch, AFreezeFailsOnlyWhenItGoesOnWithoutProgressPastTheLimit) {
    FreezeWatch watch(10);
    // Frozen for 30 s, moving on every 8 s: long, but not stalled.
    for (int t = 0; t <= 30; ++t)
        EXPECT_EQ(watch.Frame(100 + t, true, t % 8 == 0, "Home"), "") << t;
    EXPECT_EQ(watch.Frame(131, false, false, "Home"), "");
    EXPECT_DOUBLE_EQ(watch.longest(), 30);
    EXPECT_DOUBLE_EQ(watch.longestAt(), 100);
    EXPECT_EQ(watch.longestScene(), "Home");
    // Frozen in the arena with no progress after its start: fails once, past 10 s.
    std::vector<std::string> failures;
    for (int t = 0; t <= 40; ++t)
        if (std::string f = watch.Frame(200 + t, true, false, "Arena"); !f.empty())
            failures.push_back(f + " @" + std::to_string(t));
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0],
              "the player has been frozen by an event since 200.000 s, with no event progress "
              "for 11.0 s (limit 10.0 s) @11");
    EXPECT_DOUBLE_EQ(watch.longest(), 40);
    EXPECT_EQ(watch.longestScene(), "Arena");
}

// ---------------------------------------------------------------- the command

using Outcome = test::SoakOutcome;
using test::Soak;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// The first line starting with `prefix`; "" when there is none.
std::string LineStarting(const std::string& text, const std::string& prefix) {
    for (const std::string& l : Lines(text))
        if (l.rfind(prefix, 0) == 0) return l;
    return "";
}

class SoakCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("sg-soak-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // A content folder whose build holds the one scene `Only`.
    std::string Content(const std::string& sceneText) {
        fs::create_directories(dir_ / "content" / "scenes");
        std::ofstream(dir_ / "content" / "build.json")
            << R"({ "scenes": [ { "name": "Only", "file": "scenes/Only.jsonc" } ] })";
        std::ofstream(dir_ / "content" / "scenes" / "Only.jsonc") << sceneText;
        return (dir_ / "content").string();
    }
    fs::path dir_;
};

TEST_F(SoakCommandTest, BadUsageExitsWithTwo) {
    for (const char* args : {"--seconds 0", "--dt 0", "--dt 2", "--memory-visits 1",
                             "--frame-timeout 0", "--seconds soon"})
        EXPECT_EQ(Soak(args).code, 2) << args;
}

TEST_F(SoakCommandTest, AnErrorInTheLogFailsTheRunWithWhenWhereAndHowToRepeatIt) {
    // Five seconds in, the event jumps to a step it does not have.
    std::string content = Content(R"({ "objects": [
      { "name": "Broken", "components": [
        { "component": "EventActivator", "startCondition": "AutoStart" },
        { "component": "EventSetting", "type": "Wait", "floatVar": 5 },
        { "component": "EventSetting", "type": "GoToEvent", "intVar": 7 } ] } ] })");
    Outcome r = Soak("--seconds 60 --seed 3 --content " + content);
    EXPECT_EQ(r.code, 1) << r.out;
    std::string failure = LineStarting(r.out, "failure at ");
    EXPECT_NE(failure.find(", launch 1, scene 'Only'): an error was logged: Event 'Broken': step "
                           "index 7 is outside the step list (2 steps)"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(failure.rfind("failure at 5.", 0), 0u) << failure;
    EXPECT_EQ(LineStarting(r.out, "soak: FAILED: an error was logged: Event 'Broken'").empty(),
              false)
        << r.out;
    EXPECT_EQ(LineStarting(r.out, "reproduce: "),
              "reproduce: storygame soak --seed 3 --seconds 7 --content " + content +
                  " --transcript-from 0")
        << r.out;
    EXPECT_EQ(LineStarting(r.out, "log: "), "log: 1 errors, 0 warnings") << r.out;
}

TEST_F(SoakCommandTest, AnEventThatHoldsThePlayerWithoutProgressFailsPastTheFreezeLimit) {
    std::string content = Content(R"({ "objects": [
      { "name": "Stuck", "components": [
        { "component": "EventActivator", "startCondition": "AutoStart", "freezePlayerDuringEvent": true },
        { "component": "EventSetting", "type": "Wait", "floatVar": 100000 } ] } ] })");
    Outcome r = Soak("--seconds 60 --freeze-limit 20 --content " + content);
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_EQ(LineStarting(r.out, "soak: FAILED: "),
              "soak: FAILED: the player has been frozen by an event since 0.017 s, with no event "
              "progress for 20.0 s (limit 20.0 s)")
        << r.out;
    // The same freeze under a longer limit passes, and is the longest freeze of the run.
    Outcome ok = Soak("--seconds 30 --freeze-limit 40 --content " + content);
    EXPECT_EQ(ok.code, 0) << ok.out;
    EXPECT_EQ(LineStarting(ok.out, "longest freeze: "),
              "longest freeze: 30.0 s (scene 'Only', from 0.017 s)")
        << ok.out;
}

TEST_F(SoakCommandTest, TheSameSeedPlaysTheSameRun) {
    // Everything but the wall time and the memory figures is the same.
    auto Played = [](const Outcome& r) {
        std::string out;
        for (const std::string& l : Lines(r.out))
            if (l.rfind("frames: ", 0) != 0 && l.rfind("peak memory: ", 0) != 0) out += l + "\n";
        return out;
    };
    Outcome a = Soak("--seconds 300 --seed 11");
    Outcome b = Soak("--seconds 300 --seed 11");
    Outcome c = Soak("--seconds 300 --seed 12");
    ASSERT_EQ(a.code, 0) << a.out;
    EXPECT_EQ(Played(a), Played(b));
    EXPECT_NE(Played(a), Played(c));
}

// One simulated hour of the content: it passes and the random player reaches every scene of the
// build, also under the sanitizers (about 15 s there). The hundred-hour run is a documented
// command (README, "The soak").
TEST_F(SoakCommandTest, AnHourOfRandomPlayReachesEveryScenePassingEveryCheck) {
    Outcome r = Soak("--seconds 3600 --seed 1");
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(LineStarting(r.out, "soak: passed"), "soak: passed") << r.out;
    EXPECT_EQ(LineStarting(r.out, "scenes of the build not reached: "),
              "scenes of the build not reached: none")
        << r.out;
    EXPECT_EQ(LineStarting(r.out, "log: "), LineStarting(r.out, "log: 0 errors")) << r.out;
    EXPECT_NE(LineStarting(r.out, "frames: 216000 "), "") << r.out;
#ifndef SG_SOAK_TEST_ASAN
    // Some scene was visited often enough for its memory to be compared with its first visit
    // (a sanitizer build does not compare: its allocator holds freed memory back).
    EXPECT_NE(LineStarting(r.out, "peak memory: ").find(" against the first)"), std::string::npos)
        << r.out;
#endif
}

}  // namespace
}  // namespace sg

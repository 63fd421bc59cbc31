#pragma once
// The soak plays in a forked child process that this process watches: a crash (a signal) ends
// only the child and is reported with where the game was, and a frame that does not end shows
// as a beacon that stops moving, after which the child is killed.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

namespace sg {

// Written by the playing child, read by the watching parent; lives in memory both share.
struct SoakBeacon {
    std::atomic<uint64_t> frames{0};  // frames ended, over all launches
    std::atomic<double> simulated{0};
    std::atomic<int> launch{0};
    std::atomic<bool> finished{false};  // the child printed its report
    std::atomic<int> reportedExit{0};
    // The scene being played; written between frames, read by the parent once the child is
    // gone, so it needs no lock.
    char scene[64] = {};
    void SetScene(const std::string& name);
    std::string Scene() const;
};
// Atomics shared between processes must not hide a lock in one process's memory.
static_assert(std::atomic<uint64_t>::is_always_lock_free &&
              std::atomic<double>::is_always_lock_free && std::atomic<int>::is_always_lock_free &&
              std::atomic<bool>::is_always_lock_free);

struct GuardOutcome {
    enum class End {
        Finished,  // the child wrote its report and exited with its own code
        Crashed,   // a signal ended the child
        Hung,      // no frame ended within the time limit: the child was killed
        Exited     // the child exited without a report, or with another code than it reported
    };
    End end = End::Finished;
    int exitCode = 0;    // Finished, Exited
    int signal = 0;      // Crashed
    double hungFor = 0;  // Hung: wall seconds without a frame
    uint64_t frames = 0;
    double simulated = 0;
    int launch = 0;
    std::string scene;
    std::string error;  // the process could not be started
};

// Runs `body` in a forked child and waits for it. The child exits with what `body` returns
// (after it has flushed its output); the parent kills it when `frames` has not moved for
// `frameTimeoutSeconds` of wall time.
GuardOutcome RunGuarded(const std::function<int(SoakBeacon&)>& body, double frameTimeoutSeconds);

// "SIGSEGV (segmentation fault)" and the like.
std::string SignalText(int signal);

}  // namespace sg

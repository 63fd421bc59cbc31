/*
 * Forks a process to run the game body and watches it from the parent through a beacon in shared
 * memory. The beacon is mapped before the fork, so both processes see the same page. The child
 * moves its frame counter, while the parent polls for the child's end and for a counter that
 * stands still. Once the child has been reaped, the parent copies the last beacon values and turns
 * the wait status into an outcome.
 */
#include "app/SoakGuard.h"

#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <thread>

namespace sg {

void SoakBeacon::SetScene(const std::string& name) {
    // One byte is kept for the terminator, so a name is cut to 63 bytes.
    size_t n = std::min(name.size(), sizeof scene - 1);
    std::memcpy(scene, name.data(), n);
    scene[n] = '\0';
}

std::string SoakBeacon::Scene() const { return std::string(scene, strnlen(scene, sizeof scene)); }

std::string SignalText(int signal) {
    // The abbreviation comes without its prefix, as SEGV, and both lookups give null for a number
    // they don't know, which then reads "signal 99".
    const char* abbrev = sigabbrev_np(signal);
    const char* what = sigdescr_np(signal);
    std::string out = abbrev ? std::string("SIG") + abbrev : "signal " + std::to_string(signal);
    if (what) out += std::string(" (") + what + ")";
    return out;
}

namespace {

// The shared page, unmapped however the run ends.
class SharedBeacon {
public:
    SharedBeacon() {
        // An anonymous shared mapping stays common to both processes across fork; ordinary memory
        // would become a private copy in the child. On failure get() returns null.
        void* p = mmap(nullptr, sizeof(SoakBeacon), PROT_READ | PROT_WRITE,
                       MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (p != MAP_FAILED) beacon_ = new (p) SoakBeacon();
    }
    ~SharedBeacon() {
        if (!beacon_) return;
        beacon_->~SoakBeacon();
        munmap(beacon_, sizeof(SoakBeacon));
    }
    SharedBeacon(const SharedBeacon&) = delete;
    SharedBeacon& operator=(const SharedBeacon&) = delete;
    SoakBeacon* get() const { return beacon_; }

private:
    SoakBeacon* beacon_ = nullptr;
};

[[noreturn]] void RunChild(const std::function<int(SoakBeacon&)>& body, SoakBeacon& beacon) {
    // The child must not outlive a parent that was killed: nothing would watch it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // If the parent died before prctl took hold, no death signal will come; parent id 1 shows the
    // child was already handed to init.
    if (getppid() == 1) _exit(1);
    int code = 1;
    try {
        code = body(beacon);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "storygame soak: the game stopped on an exception: %s\n", e.what());
        code = 1;
    } catch (...) {
        std::fprintf(stderr, "storygame soak: the game stopped on an unknown exception\n");
        code = 1;
    }
    std::fflush(stdout);
    std::fflush(stderr);
    // The code is stored before the flag, so whoever sees finished set also sees the code. A
    // caught exception takes this path too and is reported as code 1.
    beacon.reportedExit = code;
    beacon.finished = true;
    // exit, not _exit: the leak checker of a sanitizer build runs at exit and may still fail it.
    std::exit(code);
}

}  // namespace

GuardOutcome RunGuarded(const std::function<int(SoakBeacon&)>& body, double frameTimeoutSeconds) {
    GuardOutcome out;
    SharedBeacon shared;
    SoakBeacon* beacon = shared.get();
    if (!beacon) {
        out.end = GuardOutcome::End::Exited;
        out.exitCode = 1;
        out.error = std::string("cannot map the shared beacon: ") + std::strerror(errno);
        return out;
    }
    // What is buffered now would be written twice, once by each process.
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t pid = fork();
    if (pid < 0) {
        out.end = GuardOutcome::End::Exited;
        out.exitCode = 1;
        out.error = std::string("cannot fork the game process: ") + std::strerror(errno);
        return out;
    }
    if (pid == 0) RunChild(body, *beacon);

    using Clock = std::chrono::steady_clock;
    // The clock starts at the fork, so start-up before the first frame counts against the time
    // limit too.
    uint64_t lastFrames = beacon->frames.load();
    Clock::time_point lastChange = Clock::now();
    int status = 0;
    for (;;) {
        pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) break;
        if (r < 0 && errno != EINTR) {
            out.end = GuardOutcome::End::Exited;
            out.exitCode = 1;
            out.error = std::string("cannot wait for the game process: ") + std::strerror(errno);
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return out;
        }
        // Reached while the child runs or after an interrupted wait. Once finished is set the
        // limit no longer applies, which leaves exit-time checks as long as they need.
        uint64_t frames = beacon->frames.load();
        Clock::time_point now = Clock::now();
        if (frames != lastFrames) {
            lastFrames = frames;
            lastChange = now;
        } else if (!beacon->finished &&
                   std::chrono::duration<double>(now - lastChange).count() > frameTimeoutSeconds) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            out.end = GuardOutcome::End::Hung;
            out.hungFor = std::chrono::duration<double>(now - lastChange).count();
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    out.frames = beacon->frames.load();
    out.simulated = beacon->simulated.load();
    out.launch = beacon->launch.load();
    out.scene = beacon->Scene();
    // The status of a hung child shows our own SIGKILL and would otherwise be taken for a crash.
    if (out.end == GuardOutcome::End::Hung) return out;
    if (WIFSIGNALED(status)) {
        out.end = GuardOutcome::End::Crashed;
        out.signal = WTERMSIG(status);
        return out;
    }
    out.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 1;
    // The exit status carries only the low 8 bits: a body that returns 256 reports 256 but exits
    // with 0, and so counts as Exited.
    bool reported = beacon->finished.load() && beacon->reportedExit.load() == out.exitCode;
    out.end = reported ? GuardOutcome::End::Finished : GuardOutcome::End::Exited;
    return out;
}

}  // namespace sg

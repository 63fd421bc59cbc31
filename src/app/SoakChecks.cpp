/*
 * Measures the process's memory and keeps the records by which a soak decides that memory growth,
 * a freeze or a fall has become a failure. The three watches share no state and read neither a
 * clock nor the world: the caller passes in time, height and memory. MemoryWatch and FreezeWatch
 * hand back a text to report, FallWatch a flag.
 */
#include "app/SoakChecks.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace sg {

size_t ResidentBytes() {
    // The second number in statm counts resident pages, hence the page size below: 2560 pages of
    // 4096 bytes are 10 MB.
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    unsigned long long size = 0, resident = 0;
    int n = std::fscanf(f, "%llu %llu", &size, &resident);
    std::fclose(f);
    if (n != 2) return 0;
    return static_cast<size_t>(resident) * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

size_t PeakResidentBytes() {
    rusage usage{};
    size_t peak = 0;
    if (getrusage(RUSAGE_SELF, &usage) == 0)
        peak = static_cast<size_t>(usage.ru_maxrss) * 1024;  // kilobytes on Linux
    // The kernel updates its high-water mark in batches, so it can trail the present figure.
    return std::max(peak, ResidentBytes());
}

namespace {
std::string Megabytes(double bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", bytes / (1024.0 * 1024.0));
    return text;
}
}  // namespace

int MemoryWatch::OnSceneEntered(const std::string& scene, size_t residentBytes,
                                std::string& failure) {
    int visit = ++visits_[scene];
    if (visit == 1) {
        first_[scene] = residentBytes;
        return visit;
    }
    // With every_ at 10, visits 10, 20 and 30 are compared and the others only counted. `failure`
    // is left untouched unless the limit is passed, so the caller starts with an empty text.
    if (every_ <= 0 || visit % every_ != 0) return visit;
    long long growth =
        static_cast<long long>(residentBytes) - static_cast<long long>(first_[scene]);
    if (growth > largestGrowth_) {
        largestGrowth_ = growth;
        largestScene_ = scene;
        largestVisit_ = visit;
    }
    // The sign is tested before the cast, because a negative growth would turn into a huge size_t.
    if (growth > 0 && static_cast<size_t>(growth) > limit_)
        failure = "memory grew by " + Megabytes(static_cast<double>(growth)) +
                  " across visits of '" + scene +
                  "': " + Megabytes(static_cast<double>(first_[scene])) +
                  " resident at its first visit, " + Megabytes(static_cast<double>(residentBytes)) +
                  " at visit " + std::to_string(visit) + " (limit " +
                  Megabytes(static_cast<double>(limit_)) + ")";
    return visit;
}

std::string FreezeWatch::Frame(double now, bool frozen, bool progress, const std::string& scene) {
    if (!frozen) {
        frozen_ = false;
        return "";
    }
    if (!frozen_) {
        frozen_ = true;
        began_ = lastProgress_ = now;
        scene_ = scene;
        reported_ = false;
    }
    if (progress) lastProgress_ = now;
    if (now - began_ > longest_) {
        longest_ = now - began_;
        longestScene_ = scene_;
        longestAt_ = began_;
    }
    // Progress restarts this clock but not began_. With a limit of 120, a freeze from 10 s that
    // last moved at 50 s is reported once, on the first frame after 170 s, while its length still
    // counts from 10 s.
    if (reported_ || now - lastProgress_ <= limit_) return "";
    reported_ = true;
    char text[160];
    std::snprintf(text, sizeof text,
                  "the player has been frozen by an event since %.3f s, with no event progress "
                  "for %.1f s (limit %.1f s)",
                  began_, now - lastProgress_, limit_);
    return text;
}

bool FallWatch::Frame(double now, float playerY, float lowest) {
    // Written so that a height that is not a number counts as below.
    if (playerY >= lowest) {
        below_ = false;
        return false;
    }
    if (!below_) {
        below_ = true;
        since_ = now;
    }
    // Rising above the bottom restarts the timer, but fallen_ holds until Reset, so a second fall
    // before then is not reported.
    if (fallen_ || now - since_ <= limit_) return false;
    fallen_ = true;
    return true;
}

void FallWatch::Reset() {
    below_ = false;
    fallen_ = false;
}

}  // namespace sg

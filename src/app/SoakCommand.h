#pragma once
// `storygame soak`: a seeded random player plays the content for a stretch of simulated time,
// in a child process that this one watches, and the run fails on a crash, a frame that does not
// end, an event freeze without progress, an error in the log or memory that grows across visits
// of a scene. See src/app/SoakPlayer.h for what the player does.
#include <cstdint>
#include <string>

namespace sg {

struct SoakOptions {
    double seconds = 3600;     // simulated seconds, over every launch
    uint64_t seed = 1;         // the player's and the world's chance
    std::string content;       // content folder; empty: the built-in content
    std::string prefs;         // preference file; empty: a fresh one in a temporary folder
    double dt = 1.0 / 60.0;    // the fixed step
    double frameTimeout = 10;  // wall seconds a frame may take before the run counts as hung
    double freezeLimit = 120;  // simulated seconds of event freeze without progress
    int memoryVisits = 10;     // memory is compared at every this many visits of a scene
    double memoryLimitMb = 8;
    bool keepGoing = false;      // go on after an error in the log or a freeze; report them all
    double transcriptFrom = -1;  // print the transcript from this simulated second on
};

int RunSoak(const SoakOptions& options);

}  // namespace sg

#pragma once
// `storygame play`: runs the game headless at a fixed step and prints what a player would see.
#include <cstdint>
#include <string>
#include <vector>

#include "app/Session.h"

namespace CLI {
class App;
}

namespace sg {

struct PlayOptions {
    std::string from;            // a scene of the build to start in
    std::string sceneFile;       // a scene file outside the build to start in
    std::string content;         // content folder (build.json, scenes, assets, templates)
    std::string prefs;           // preference file
    std::string script;          // input script
    std::string dumpState;       // where to write the final state ("-" = stdout)
    bool dumpFields = false;     // each component's field values in the dump
    std::vector<double> dumpAt;  // snapshot times (unscaled seconds), numbered files
    std::string logLevel = "info";
    std::vector<std::string> trace;  // trace channels: events, input, render
    uint64_t seed = 1;
    double dt = 1.0 / 60.0;
    long long frames = -1;
    double seconds = -1;
    bool quiet = false;
    bool strict = false;  // exit 1 when any error was logged or any content failed to load
};

// Without a script or a limit the run lasts this long (game time at the default step).
constexpr double kDefaultPlaySeconds = 60.0;

int RunPlay(const PlayOptions& options);
CLI::App* AddPlayCommand(CLI::App& root, PlayOptions& options, int& exitCode);
// The trace channels named in `names` (each "events", "input" or "render"); false with the
// first name that is none of them in `bad`.
bool ParseTraceChannels(const std::vector<std::string>& names, unsigned& mask, std::string& bad);
// The text with its control characters escaped (\n, \r, \t, \xHH), as the transcript prints it.
std::string EscapeControl(const std::string& text);

}  // namespace sg

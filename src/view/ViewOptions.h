#pragma once
// The options `view` and `shot` share with `play`, and how they open a game session.
#include <cstdint>
#include <string>
#include <vector>

#include "app/Script.h"
#include "app/Session.h"

namespace sg::view {

struct ViewOptions {
    std::string from;
    std::string sceneFile;
    std::string content;
    std::string prefs;
    std::string script;
    std::string logLevel = "info";
    uint64_t seed = 1;
    double dt = 1.0 / 60.0;
    bool quiet = false;
    int width = 1280;  // the game view (window: its first size)
    int height = 720;
    // shot
    std::vector<double> at;
    std::string out;
    // view
    bool paused = false;
    double seconds = -1;     // close after this much game time (unscaled); < 0: when closed
    std::string saveWindow;  // a PNG of the whole window (panels too) when it closes
    std::string select;      // the object the inspector shows first (a path)
};

// Checks the shared options and reads the script; prints the problem (prefixed with `command`)
// and returns the exit code (2) on failure, else 0 and fills `session` and `script`.
int PrepareSession(const ViewOptions& options, const char* command, SessionOptions& session,
                   std::vector<ScriptCommand>& script);

int RunView(const ViewOptions& options);
int RunShot(const ViewOptions& options);

// "PREFIX-12.5.png": the file of the picture taken at `seconds`.
std::string ShotPath(const std::string& prefix, double seconds);

}  // namespace sg::view

#pragma once
// One run of the game as the program's commands play it (`play`, `soak`, `view`, `shot`): the
// registry, the log sinks, the preference store, the world with its content and start scene, and
// the fixed step. Commands add what they show (a transcript printer, a window) and what drives
// the player (an input script, a keyboard, a random player).
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "platform/log/Log.h"

namespace sg {

class World;
class PrefsStore;
struct TranscriptLine;

struct SessionOptions {
    std::string from;       // a scene of the build to start in
    std::string sceneFile;  // a scene file outside the build to start in
    std::string content;    // content folder; empty: DefaultContentFolder()
    std::string prefs;      // preference file; empty: the default place
    uint64_t seed = 1;
    double dt = 1.0 / 60.0;
    LogLevel transcriptLevel = LogLevel::Info;  // log lines at or above it join the transcript
    bool errorsToStderr = false;                // also print logged errors on stderr
    // Called for every transcript line as it is written (nothing is printed without it).
    std::function<void(const TranscriptLine&)> onTranscriptLine;
};

class GameSession {
public:
    explicit GameSession(SessionOptions options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Registers the types, attaches the log sinks, loads the store (so that its warnings reach
    // the transcript), loads the content and opens the start scene. False when the run cannot
    // start; then `error()` says why (empty when a load error was already logged).
    bool Open();
    const std::string& error() const { return error_; }

    // One frame at the fixed step.
    void Step();
    float dt() const { return static_cast<float>(options_.dt); }

    World& world() { return *world_; }
    const World& world() const { return *world_; }
    PrefsStore& store() { return *store_; }
    const PrefsStore& store() const { return *store_; }
    // Every log line of the run, for the dump and the summary.
    const CaptureSink& log() const { return capture_; }
    int Logged(LogLevel level) const;
    // Scene files that failed to parse since the start scene opened.
    int newParseFailures() const;
    // Content errors (load problems) met so far.
    int contentErrors() const;

    // Saves the store (an orderly exit keeps what the game stored).
    bool Save();

private:
    class Sinks;
    SessionOptions options_;
    std::string error_;
    CaptureSink capture_;
    std::unique_ptr<Sinks> sinks_;
    // The store outlives the world: behaviours may write to it while the world tears down.
    std::unique_ptr<PrefsStore> store_;
    std::unique_ptr<World> world_;
    int failuresBefore_ = 0;
};

// The content folder used when --content is not given.
std::string DefaultContentFolder();

}  // namespace sg

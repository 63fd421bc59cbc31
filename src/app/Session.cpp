/*
 * Brings up one run of the game, steps it at a fixed rate and takes it down in an order that lets
 * its parts log until the end. Open must come first: it builds the sinks, the store and the world,
 * and Step, Save and the counts read from the world use them without a check. Log entries go to
 * the capture sink, which Logged counts from, and those at the chosen level or above also join the
 * world's transcript while the world lives.
 */
#include "app/Session.h"

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "app/Registration.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/prefs/PrefsPath.h"
#include "platform/prefs/PrefsStore.h"

namespace sg {

// The environment variable wins over the folder compiled in, and one set to an empty text counts
// as not set. The last resort is a relative path, so it depends on the working directory.
std::string DefaultContentFolder() {
    if (const char* env = std::getenv("STORYGAME_CONTENT"); env && *env) return env;
#ifdef SG_CONTENT_DIR
    return SG_CONTENT_DIR;
#else
    return "game";
#endif
}

namespace {

// Log lines at or above the chosen level join the transcript.
class TranscriptLogSink : public LogSink {
public:
    TranscriptLogSink(Transcript& transcript, LogLevel minimum)
        : transcript_(transcript), minimum_(minimum) {}
    void Write(const LogEntry& e) override {
        if (e.level >= minimum_) transcript_.Add(LogLevelName(e.level), e.text);
    }

private:
    Transcript& transcript_;
    LogLevel minimum_;
};

// Ties a sink's registration to a scope. It does not own the sink, which must therefore outlive
// the guard.
class SinkGuard {
public:
    explicit SinkGuard(LogSink* sink) : sink_(sink) { Logger::Instance().AddSink(sink); }
    ~SinkGuard() { Logger::Instance().RemoveSink(sink_); }
    SinkGuard(const SinkGuard&) = delete;
    SinkGuard& operator=(const SinkGuard&) = delete;

private:
    LogSink* sink_;
};

}  // namespace

// Member order matters here: members are destroyed in reverse, so each guard must be declared
// after the sink it registers, or the logger would be left holding a sink that is gone.
class GameSession::Sinks {
public:
    explicit Sinks(CaptureSink& capture, bool errorsToStderr)
        : capture_(&capture), errors_(stderr, LogLevel::Error) {
        if (errorsToStderr) errorsGuard_.emplace(&errors_);
    }
    void AttachTranscript(Transcript& transcript, LogLevel minimum) {
        toTranscript_.emplace(transcript, minimum);
        transcriptGuard_.emplace(&*toTranscript_);
    }
    void DetachTranscript() {
        // The guard goes first, while the sink it removes from the logger still exists.
        transcriptGuard_.reset();
        toTranscript_.reset();
    }

private:
    SinkGuard capture_;
    StreamSink errors_;
    std::optional<SinkGuard> errorsGuard_;
    std::optional<TranscriptLogSink> toTranscript_;
    std::optional<SinkGuard> transcriptGuard_;
};

GameSession::GameSession(SessionOptions options) : options_(std::move(options)) {}

GameSession::~GameSession() {
    // The transcript goes with the world; the store may still log while it closes.
    if (sinks_) sinks_->DetachTranscript();
    world_.reset();
    store_.reset();
    sinks_.reset();
}

bool GameSession::Open() {
    RegisterAllTypes();
    Registry::Instance().ResetClassState();
    sinks_ = std::make_unique<Sinks>(capture_, options_.errorsToStderr);

    store_ = std::make_unique<PrefsStore>(DefaultPrefsPath(options_.prefs));
    world_ = std::make_unique<World>();
    world_->random().Seed(options_.seed);
    // Set before the sink is attached, so that the lines written while the store and content load
    // reach the listener too.
    if (options_.onTranscriptLine) world_->transcript().SetListener(options_.onTranscriptLine);
    sinks_->AttachTranscript(world_->transcript(), options_.transcriptLevel);
    // Loaded once the transcript listens, so that a damaged store is reported where players look.
    store_->Load();
    world_->SetPrefs(store_.get());

    SceneManagerState& scenes = world_->scenes();
    std::string content = options_.content.empty() ? DefaultContentFolder() : options_.content;
    // A scene file may be played on its own: then a content folder without a build list is fine.
    namespace fs = std::filesystem;
    bool contentOk = !options_.sceneFile.empty() && !fs::exists(fs::path(content) / "build.json")
                         ? true
                         : scenes.LoadContent(content);
    // The baseline is taken before the start scene is opened, so a parse failure counted while
    // opening it is already a new one.
    failuresBefore_ = scenes.parseFailures();
    std::string start;
    // A scene file takes precedence over `from`. Whether the content loaded is asked only without
    // one, so a scene file is tried even after LoadContent failed.
    if (!options_.sceneFile.empty()) {
        if (!scenes.AddExternalScene(options_.sceneFile, start)) return false;
    } else if (!contentOk) {
        error_ = "the content in '" + content + "' cannot be read";
        return false;
    } else if (!options_.from.empty()) {
        start = options_.from;
    } else if (!scenes.build().empty()) {
        start = scenes.build().front().name;
    } else {
        error_ = "the build list of '" + content + "' is empty";
        return false;
    }
    return scenes.OpenNow(start);
}

void GameSession::Step() { world_->Step(dt()); }

int GameSession::Logged(LogLevel level) const {
    int n = 0;
    for (const LogEntry& e : capture_.entries) n += e.level == level ? 1 : 0;
    return n;
}

int GameSession::newParseFailures() const {
    return world_->scenes().parseFailures() - failuresBefore_;
}

int GameSession::contentErrors() const { return world_->scenes().contentErrors(); }

bool GameSession::Save() { return store_->Save(); }

}  // namespace sg

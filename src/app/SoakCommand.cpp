/*
 * Runs the soak command: it checks the options, plays the game under a guard with a random player,
 * and turns the outcome into a report and an exit code. RunSoak hands a Soak to RunGuarded;
 * Soak::Run starts one launch after another, and each launch steps a fresh GameSession while
 * feeding the memory, freeze and log checks. Simulated time, frames, failures and the preference
 * file carry over from launch to launch. The beacon is given the position after each frame, and
 * RunSoak words crashes and hangs from the guard's outcome, since Report prints only when Run gets
 * to its end.
 */
#include "app/SoakCommand.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "app/Commands.h"
#include "app/PlayCommand.h"
#include "app/Session.h"
#include "app/SoakChecks.h"
#include "app/SoakGuard.h"
#include "app/SoakPlayer.h"
#include "events/EventActivator.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"

#if defined(__SANITIZE_ADDRESS__)
#define SG_SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Nested rather than joined to the condition above, because a preprocessor without __has_feature
// could not parse the call even behind a defined() test.
#define SG_SOAK_ASAN 1
#endif
#endif

namespace sg {

namespace {

// The address sanitizer holds freed memory back in a quarantine and keeps shadow memory beside
// the heap, so resident memory grows in a sanitizer build without a leak; its leak checker does
// that job there.
#ifdef SG_SOAK_ASAN
constexpr bool kMemoryCheck = false;
#else
constexpr bool kMemoryCheck = true;
#endif

// With --keep-going this also ends the run: Stopped compares the number of failures with it, and
// Fail drops what comes after.
constexpr size_t kMaxFailures = 20;  // reported with --keep-going

struct Failure {
    double at = 0;
    uint64_t frame = 0;
    int launch = 0;
    std::string scene;
    std::string what;
    bool fatal = false;  // the run cannot go on (a broken start, memory growth)
};

std::string Megabytes(double bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", bytes / (1024.0 * 1024.0));
    return text;
}

std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f s", s);
    return text;
}

std::string Where(double at, uint64_t frame, int launch, const std::string& scene) {
    return "at " + Seconds(at) + " (frame " + std::to_string(frame) + ", launch " +
           std::to_string(launch) + ", scene '" + scene + "')";
}

// Builds a command line that replays up to just past the failure, with the transcript of the last
// half minute. A failure at 100.3 s gives --seconds 102 and --transcript-from 70; one before 30 s
// starts the transcript at 0.
std::string Reproducer(const SoakOptions& o, double at) {
    std::string line = "reproduce: storygame soak --seed " + std::to_string(o.seed) +
                       " --seconds " + std::to_string(static_cast<long long>(std::ceil(at)) + 1);
    if (!o.content.empty()) line += " --content " + o.content;
    if (std::abs(o.dt - 1.0 / 60.0) > 1e-12) line += " --dt " + std::to_string(o.dt);
    line += " --transcript-from " + std::to_string(static_cast<long long>(std::max(0.0, at - 30)));
    return line;
}

// The events of the scene, to tell a freeze that moves on from one that does not.
class EventProgress {
public:
    // activators_ and steps_ are parallel lists and must be filled together, since Moved pairs
    // them by index.
    void Refresh(World& world) {
        activators_.clear();
        steps_.clear();
        for (EventActivator* a : world.FindObjectsOfType<EventActivator>(true)) {
            activators_.emplace_back(a);
            steps_.push_back(a->runEvent);
        }
        objects_ = world.liveObjectCount();
    }
    // Whether a step moved on since the last call. New events (spawned) are looked for at most
    // once a second of simulated time.
    bool Moved(World& world, double now) {
        // A changed object count stands for possible new events. Searching the whole world is
        // limited to once a second, as the count may change often.
        if (world.liveObjectCount() != objects_ && now - refreshedAt_ >= 1) {
            refreshedAt_ = now;
            Refresh(world);
        }
        bool moved = false;
        for (size_t i = 0; i < activators_.size(); ++i) {
            // An activator may have been destroyed since the list was made. It then reads as step
            // -1, which counts as one move if its last step was another number, and as none on
            // later calls.
            EventActivator* a = activators_[i].Get();
            int step = a ? a->runEvent : -1;
            if (step != steps_[i]) moved = true;
            steps_[i] = step;
        }
        return moved;
    }

private:
    std::vector<Ref<EventActivator>> activators_;
    std::vector<int> steps_;
    size_t objects_ = 0;
    double refreshedAt_ = -1;
};

// One soak in this process: launch after launch until the simulated time is spent or the run
// fails. Prints the report; returns the exit code.
class Soak {
public:
    // Keeps references to the options and the beacon, so both must outlive it. The limit arrives
    // in megabytes and is kept in bytes: 8 becomes 8388608, and a negative one counts as 0.
    Soak(const SoakOptions& o, const std::string& prefs, SoakBeacon& beacon)
        : o_(o),
          prefs_(prefs),
          beacon_(beacon),
          memory_(o.memoryVisits,
                  static_cast<size_t>(std::max(0.0, o.memoryLimitMb) * 1024 * 1024)),
          freeze_(o.freezeLimit) {}

    int Run() {
        // Wall time is measured only for the report; the loop below runs on simulated time. Its
        // small tolerance keeps a sum that rounding left a hair short of the target from starting
        // one more launch.
        auto began = std::chrono::steady_clock::now();
        while (simulated_ + 1e-9 < o_.seconds && !Stopped()) Launch();
        wall_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        return Report();
    }

private:
    // Without --keep-going the first failure is enough to end both the launch loop and the frame
    // loop.
    bool Stopped() const {
        if (failures_.empty()) return false;
        return !o_.keepGoing || failures_.back().fatal || failures_.size() >= kMaxFailures;
    }

    // Stamps the failure with the current time, frame, launch and scene, so these must be brought
    // up to date before a check calls it. Launch does so right after each step.
    void Fail(std::string what, bool fatal = false) {
        if (failures_.size() >= kMaxFailures) return;
        failures_.push_back({simulated_, frames_, launches_, scene_, std::move(what), fatal});
    }

    // Plays one launch from opening the session to saving its store. It ends when the time is
    // spent, a failure stops the soak, the game asks to quit or the player gives up; in the last
    // two cases Run starts another launch if time is left.
    void Launch() {
        ++launches_;
        beacon_.launch = launches_;
        // Opening the session can already write transcript lines. No frame is being played then,
        // so they carry the time the previous launch ended at.
        lineTime_ = simulated_;
        SessionOptions so;
        so.content = o_.content;
        so.prefs = prefs_;
        // Each launch draws its own chance, as a relaunched game would, from the one seed.
        so.seed = o_.seed + 0x9E3779B97F4A7C15ull * static_cast<uint64_t>(launches_ - 1);
        so.dt = o_.dt;
        so.transcriptLevel = LogLevel::Info;
        so.onTranscriptLine = [this](const TranscriptLine& l) { OnLine(l); };
        GameSession session(std::move(so));
        if (!session.Open()) {
            std::string why =
                session.error().empty() ? "a load error (see the log)" : session.error();
            for (const LogEntry& e : session.log().entries)
                if (e.level == LogLevel::Error) why += "\n  " + e.text;
            // Fatal, because a launch that cannot start adds no simulated time: with --keep-going,
            // Run would otherwise repeat it until the failure limit.
            Fail("the game could not start: " + why, true);
            return;
        }
        World& world = session.world();
        // Kept from the first launch that opens, because Report needs the build order after the
        // sessions are gone.
        if (buildScenes_.empty())
            for (const SceneInfo& scene : world.scenes().build())
                buildScenes_.push_back(scene.name);
        // The player and the event list are declared after the session, so they are destroyed
        // before the world they work on. The launch number goes into the seed, so that launches
        // differ while the same soak seed still repeats the whole run.
        SoakPlayer player(
            world, o_.seed ^ (0xD1B54A32D192ED03ull * static_cast<uint64_t>(launches_)), pressed_);
        EventProgress events;
        // No load count is -1, so the first frame registers the start scene as entered.
        int loads = -1;
        // Starts at zero rather than at the present end of the log, so an error logged during a
        // successful Open is found on the first frame and fails the soak as well.
        size_t logSeen = 0;
        bool closed = false;
        // At 1/60 s a frame this is 216000. It is counted in frames because an integer remainder
        // is exact.
        const uint64_t framesPerHour =
            std::max<uint64_t>(1, static_cast<uint64_t>(std::llround(3600 / o_.dt)));
        while (simulated_ + 1e-9 < o_.seconds && !Stopped()) {
            // Must be cleared before the step, since OnLine sets it during the step when a
            // dialogue line is written.
            dialogue_ = false;
            // The time this frame will end at, so lines written during the step carry the same
            // time as failures found after it.
            lineTime_ = static_cast<double>(frames_ + 1) * o_.dt;
            session.Step();
            ++frames_;
            // From the frame count, so that no rounding builds up over a long run.
            simulated_ = static_cast<double>(frames_) * o_.dt;
            beacon_.frames = frames_;
            beacon_.simulated = simulated_;

            // Comes before the other checks, so that what they report names the new scene. A
            // reload of the same scene counts as a visit too, while several loads within one frame
            // count as one.
            if (world.scenes().loadCount() != loads) {
                loads = world.scenes().loadCount();
                OnSceneEntered(world);
                events.Refresh(world);
            }
            const std::vector<LogEntry>& log = session.log().entries;
            for (; logSeen < log.size(); ++logSeen) {
                if (log[logSeen].level == LogLevel::Error) {
                    ++errors_;
                    Fail("an error was logged: " + EscapeControl(log[logSeen].text));
                } else if (log[logSeen].level == LogLevel::Warning) {
                    ++warnings_;
                }
            }
            bool frozen = EventActivator::globalFreeze;
            // Moved is asked only during a freeze, so its first answer compares with the steps
            // noted at the last refresh or in an earlier freeze. Dialogue counts as progress as
            // well, because a conversation can run on within a single event step.
            bool progress = frozen && (events.Moved(world, simulated_) || dialogue_);
            std::string stalled = freeze_.Frame(simulated_, frozen, progress, scene_);
            if (!stalled.empty()) Fail(stalled);
            // Only the first fall keeps its time and scene for the report, while the count goes
            // on.
            if (player.fellThisFrame()) {
                if (falls_++ == 0) {
                    firstFallAt_ = simulated_;
                    firstFallScene_ = scene_;
                }
                char limit[32];
                std::snprintf(limit, sizeof limit, "%.1f", SoakPlayer::kFallSeconds);
                Fail("the player fell out of the world in '" + scene_ +
                     "': below every solid collider of the scene for more than " + limit +
                     " s of game time");
            }
            // Shorter runs stay quiet; from two simulated hours on, a line on stderr each hour
            // shows that the soak is alive.
            if (o_.seconds >= 7200 && frames_ % framesPerHour == 0) Progress();
            if (world.quitRequested()) break;
            if (player.givenUp()) {
                if (closes_.size() < 10) closes_.push_back(scene_ + " at " + Seconds(simulated_));
                closed = true;
                break;
            }
        }
        // The player is local to this launch, so its counts are taken over here before it goes.
        SoakPlayerStats stats = player.stats();
        stats.closes += closed ? 1 : 0;
        Add(stats);
        // A closed game saves nothing: what it wrote before stays.
        if (closed) return;
        // Reached after a quit, at the end of the time and when a failure stopped the launch, so
        // that the next launch finds what this one stored.
        if (!session.Save())
            Fail("the store could not be saved to '" + session.store().file().string() +
                 "': " + session.store().saveError());
        if (world.quitRequested()) ++quits_;
    }

    void OnSceneEntered(World& world) {
        // Set first: the memory check files its sample under this name and Fail stamps it on the
        // failure.
        scene_ = world.scenes().GetActiveScene().name;
        beacon_.SetScene(scene_);
        std::string grew;
        // Called even where the memory check is off, because Report takes its list of visited
        // scenes from this watch.
        memory_.OnSceneEntered(scene_, ResidentBytes(), grew);
        if (kMemoryCheck && !grew.empty()) Fail(grew, true);
        // Nothing reads the transcript back: without this it would grow for the whole run.
        world.transcript().Clear();
    }

    // Called by the transcript while the session opens and steps. Dialogue is noted whether or not
    // lines are printed; a negative transcriptFrom prints none.
    void OnLine(const TranscriptLine& l) {
        if (l.kind == "dialogue") dialogue_ = true;
        if (o_.transcriptFrom >= 0 && lineTime_ + 1e-9 >= o_.transcriptFrom)
            std::printf("[%10.3f] %s: %s\n", lineTime_, EscapeControl(l.kind).c_str(),
                        EscapeControl(l.text).c_str());
    }

    void Progress() const {
        std::fprintf(stderr, "storygame soak: %.0f h simulated, frame %llu, %zu scenes reached\n",
                     simulated_ / 3600, static_cast<unsigned long long>(frames_),
                     memory_.visits().size());
    }

    // Adds one launch's counts to the totals. A counter added to SoakPlayerStats needs a line here
    // too, or the report would leave it at its starting value.
    void Add(const SoakPlayerStats& s) {
        stats_.buttonTaps += s.buttonTaps;
        stats_.keyTaps += s.keyTaps;
        stats_.clicks += s.clicks;
        stats_.pointerTaps += s.pointerTaps;
        stats_.pauses += s.pauses;
        stats_.adOutcomes += s.adOutcomes;
        stats_.networkChanges += s.networkChanges;
        stats_.goalsChosen += s.goalsChosen;
        stats_.goalsReached += s.goalsReached;
        stats_.falls += s.falls;
        stats_.closes += s.closes;
    }

    int Report();

    const SoakOptions& o_;
    std::string prefs_;
    SoakBeacon& beacon_;
    MemoryWatch memory_;
    FreezeWatch freeze_;
    std::vector<Failure> failures_;
    // Counts over all launches, and simulated_ is derived from it, so resetting it for a launch
    // would turn the soak's clock back.
    uint64_t frames_ = 0;
    double simulated_ = 0;
    double wall_ = 0;
    int launches_ = 0, quits_ = 0;
    int errors_ = 0, warnings_ = 0;
    std::string scene_;
    bool dialogue_ = false;
    double lineTime_ = 0;  // simulated time of the frame being played, for transcript lines
    int falls_ = 0;
    std::vector<std::string> closes_;  // where the player gave up, the first ten
    double firstFallAt_ = 0;
    std::string firstFallScene_;
    std::vector<std::string> buildScenes_;
    SoakPlayerStats stats_;
    std::map<std::string, long long> pressed_;  // UI presses by button path, over all launches
};

// Prints the totals, then the failures in the order they were met, then the verdict. The exit code
// is 0 without failures and 1 with any.
int Soak::Report() {
    std::printf("soak: seed %llu, %.0f s simulated in steps of %.6f s\n",
                static_cast<unsigned long long>(o_.seed), o_.seconds, o_.dt);
    std::printf("frames: %llu (%s simulated, %.1f s wall, %.0fx real time), launches: %d\n",
                static_cast<unsigned long long>(frames_), Seconds(simulated_).c_str(), wall_,
                wall_ > 0 ? simulated_ / wall_ : 0.0, launches_);
    // The scenes of the build in build order, then any other scene met.
    const std::map<std::string, int>& visits = memory_.visits();
    std::string line;
    // Both loops below append to the same line through this, so the comma is right even when the
    // first of them adds nothing.
    auto add = [&line](const std::string& name, int count) {
        line += (line.empty() ? "" : ", ") + name + " " + std::to_string(count);
    };
    for (const std::string& name : buildScenes_)
        if (auto it = visits.find(name); it != visits.end()) add(name, it->second);
    // Picks up scenes that are not in the build list, such as external ones, so the names add up
    // to the count printed before them.
    for (const auto& [name, count] : visits)
        if (std::find(buildScenes_.begin(), buildScenes_.end(), name) == buildScenes_.end())
            add(name, count);
    std::printf("scenes visited: %zu: %s\n", visits.size(), line.c_str());
    if (!buildScenes_.empty()) {
        std::string missing;
        for (const std::string& name : buildScenes_)
            if (!visits.count(name)) missing += (missing.empty() ? "" : ", ") + name;
        std::printf("scenes of the build not reached: %s\n",
                    missing.empty() ? "none" : missing.c_str());
    }
    if (freeze_.longest() > 0)
        std::printf("longest freeze: %.1f s (scene '%s', from %.3f s)\n", freeze_.longest(),
                    freeze_.longestScene().c_str(), freeze_.longestAt());
    else
        std::printf("longest freeze: none\n");
    if (falls_ > 0)
        std::printf("falls out of the world: %d (the first at %.3f s in scene '%s')\n", falls_,
                    firstFallAt_, firstFallScene_.c_str());
    else
        std::printf("falls out of the world: none\n");
    if (stats_.closes > 0) {
        std::string where;
        // closes_ stops at ten entries while the count goes on: with 12 closes, ten places are
        // listed, followed by dots.
        for (const std::string& c : closes_) where += (where.empty() ? "" : ", ") + c;
        std::printf("stuck until the game was closed: %lld (%s%s)\n", stats_.closes, where.c_str(),
                    stats_.closes > static_cast<long long>(closes_.size()) ? ", ..." : "");
    } else {
        std::printf("stuck until the game was closed: never\n");
    }
    std::string growth =
        !kMemoryCheck ? "not checked in a sanitizer build"
        : memory_.largestGrowthVisit() == 0
            ? "no scene visited " + std::to_string(memory_.everyVisits()) + " times yet"
            : Megabytes(static_cast<double>(memory_.largestGrowth())) + " at most ('" +
                  memory_.largestGrowthScene() + "', visit " +
                  std::to_string(memory_.largestGrowthVisit()) + " against the first)";
    std::printf("peak memory: %s resident; growth across scene visits: %s\n",
                Megabytes(static_cast<double>(PeakResidentBytes())).c_str(), growth.c_str());
    std::printf(
        "player: %lld button taps, %lld key taps, %lld UI clicks, %lld pointer taps, %lld "
        "pauses, %lld ad outcomes, %lld network changes, %lld of %lld goals reached, %d quits, "
        "%lld closes\n",
        stats_.buttonTaps, stats_.keyTaps, stats_.clicks, stats_.pointerTaps, stats_.pauses,
        stats_.adOutcomes, stats_.networkChanges, stats_.goalsReached, stats_.goalsChosen, quits_,
        stats_.closes);
    std::printf("log: %d errors, %d warnings\n", errors_, warnings_);
    for (const Failure& f : failures_)
        std::printf("failure %s: %s\n", Where(f.at, f.frame, f.launch, f.scene).c_str(),
                    f.what.c_str());
    if (failures_.empty()) {
        std::printf("soak: passed\n");
        return 0;
    }
    // The first failure has the earliest time, so its command is the shortest one to replay.
    std::printf("soak: FAILED: %s\n%s\n", failures_.front().what.c_str(),
                Reproducer(o_, failures_.front().at).c_str());
    return 1;
}

}  // namespace

// Returns 2 for an option out of range, 1 for a failed soak or a missing temporary folder, and the
// soak's own code otherwise. The ranges are tested as "not above 0" rather than "at most 0" so
// that a value that is not a number is refused too.
int RunSoak(const SoakOptions& o) {
    if (!(o.dt > 0 && o.dt <= 1)) {
        std::fprintf(stderr,
                     "storygame soak: --dt must be a step in seconds above 0 and at most 1\n");
        return 2;
    }
    if (!(o.seconds > 0)) {
        std::fprintf(stderr, "storygame soak: --seconds must be above 0\n");
        return 2;
    }
    if (!(o.frameTimeout > 0) || !(o.freezeLimit > 0) || o.memoryVisits < 2 ||
        !(o.memoryLimitMb >= 0)) {
        std::fprintf(stderr,
                     "storygame soak: --frame-timeout and --freeze-limit must be above 0, "
                     "--memory-visits at least 2 and --memory-limit at least 0\n");
        return 2;
    }
    namespace fs = std::filesystem;
    // A fresh store for every soak unless one is given, removed afterwards.
    std::string prefs = o.prefs;
    // Stays empty when a preference file was given, which is how the cleanup below knows to leave
    // that file alone.
    fs::path temp;
    if (prefs.empty()) {
        // mkdtemp writes the chosen name over the X's in place, so it needs this writable string
        // and not a temporary; afterwards `pattern` holds the real folder.
        std::string pattern = (fs::temp_directory_path() / "storygame-soak.XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::fprintf(stderr, "storygame soak: cannot make a temporary folder in '%s'\n",
                         fs::temp_directory_path().c_str());
            return 1;
        }
        temp = pattern;
        prefs = (temp / "prefs.json").string();
    }
    // The Soak is made inside the guarded call and prints its own report there. The lambda borrows
    // the options and `prefs`, which live until RunGuarded returns.
    GuardOutcome out = RunGuarded(
        [&](SoakBeacon& beacon) {
            Soak soak(o, prefs, beacon);
            return soak.Run();
        },
        o.frameTimeout);
    // A folder that cannot be removed must not change the verdict, so the error is dropped.
    std::error_code ignored;
    if (!temp.empty()) fs::remove_all(temp, ignored);

    // The beacon counts finished frames, so the one that crashed or hung is the next: after 600
    // finished frames it is frame 601.
    std::string where = Where(out.simulated, out.frames + 1, out.launch, out.scene);
    switch (out.end) {
        case GuardOutcome::End::Finished:
            // Nothing is printed here, because Report has already given the verdict.
            return out.exitCode;
        case GuardOutcome::End::Crashed:
            std::printf("soak: FAILED: the game crashed with %s %s\n%s\n",
                        SignalText(out.signal).c_str(), where.c_str(),
                        Reproducer(o, out.simulated).c_str());
            return 1;
        case GuardOutcome::End::Hung:
            std::printf("soak: FAILED: a frame did not end within %.1f s %s\n%s\n", out.hungFor,
                        where.c_str(), Reproducer(o, out.simulated).c_str());
            return 1;
        case GuardOutcome::End::Exited:
            // An error text from the guard is printed alone, without a position or a command to
            // reproduce it.
            if (!out.error.empty())
                std::printf("soak: FAILED: %s\n", out.error.c_str());
            else
                std::printf("soak: FAILED: the game process exited with code %d %s\n%s\n",
                            out.exitCode, where.c_str(), Reproducer(o, out.simulated).c_str());
            return 1;
    }
    return 1;
}

CLI::App* AddSoakCommand(CLI::App& root, int& exitCode) {
    // Static because the parser keeps references to these fields and the callback reads them after
    // this function has returned. `exitCode` is also held by reference and must live until parsing
    // is done.
    static SoakOptions o;
    CLI::App* soak = root.add_subcommand(
        "soak", "Play the content with a seeded random player and fail on what goes wrong");
    soak->add_option("--seconds", o.seconds, "Simulated seconds to play (default 3600)");
    soak->add_option("--seed", o.seed, "Seed of the random player and the game's chance");
    soak->add_option("--content", o.content, "Content folder (default: the built-in content)");
    soak->add_option("--dt", o.dt, "Fixed frame step in seconds (default 1/60)");
    soak->add_option("--prefs", o.prefs,
                     "Preference file (default: a fresh one, removed after the run)");
    // The defaults in these help texts are plain words, not read from SoakOptions, so a changed
    // default has to be changed here as well.
    soak->add_option("--frame-timeout", o.frameTimeout,
                     "Wall seconds one frame may take before the game counts as hung (10)");
    soak->add_option("--freeze-limit", o.freezeLimit,
                     "Simulated seconds an event may hold the player without progress (120)");
    soak->add_option("--memory-visits", o.memoryVisits,
                     "Compare memory at every this many visits of a scene with its first (10)");
    soak->add_option("--memory-limit", o.memoryLimitMb,
                     "Megabytes memory may grow across visits of a scene (8)");
    soak->add_flag("--keep-going", o.keepGoing,
                   "Go on after a logged error or a freeze, and report each (at most 20)");
    soak->add_option("--transcript-from", o.transcriptFrom,
                     "Print the transcript from this simulated second on");
    soak->callback([&exitCode] { exitCode = RunSoak(o); });
    return soak;
}

}  // namespace sg

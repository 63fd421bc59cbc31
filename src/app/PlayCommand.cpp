/*
 * Runs the game without a window at a fixed step, from the command line options to the exit code.
 * AddPlayCommand binds the options and calls RunPlay, which refuses bad options and a bad script
 * before a session exists, then opens the session and steps it until a limit, the script's end or
 * failure, or a quit request. Only after that loop does it save the store, write the final dump
 * and print the summary. The transcript and the dump can both claim stdout, so the dump has
 * priority there, and messages about the run go to stderr.
 */
#include "app/PlayCommand.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "app/DumpFields.h"
#include "app/LintReferences.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "app/Session.h"
#include "app/TraceRender.h"
#include "platform/core/Scene.h"
#include "platform/core/Trace.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"

namespace sg {

// Control characters from content or the store are shown escaped, so that a line can neither be
// split into forged lines nor drive the terminal.
std::string EscapeControl(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // Read as unsigned so that the bytes of UTF-8 text, 0x80 and above, pass the test below
    // unchanged. As signed values they would be negative and be escaped.
    for (unsigned char c : text) {
        if (c >= 0x20 && c != 0x7f) {
            out += static_cast<char>(c);
            continue;
        }
        switch (c) {
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default: {
                // Two hex digits with their prefix take four characters and the terminator, so
                // eight bytes are enough: the escape character 0x1b becomes "\x1b".
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\x%02x", c);
                out += hex;
            }
        }
    }
    return out;
}

// Starts from an empty mask, so an empty list is valid and turns nothing on, and a repeated name
// changes nothing. At the first unknown name it stops with that name in `bad`; the mask then holds
// only the channels before it and should not be used.
bool ParseTraceChannels(const std::vector<std::string>& names, unsigned& mask, std::string& bad) {
    mask = 0;
    for (const std::string& name : names) {
        if (name == "events")
            mask |= static_cast<unsigned>(TraceChannel::Events);
        else if (name == "input")
            mask |= static_cast<unsigned>(TraceChannel::Input);
        else if (name == "render")
            mask |= static_cast<unsigned>(TraceChannel::Render);
        else {
            bad = name;
            return false;
        }
    }
    return true;
}

namespace {

// The time has a fixed width and three decimals, so the lines stay aligned while the game time is
// below a million seconds. Kind and text are both escaped, which keeps each entry on one line.
void PrintLine(std::FILE* out, const TranscriptLine& line) {
    std::fprintf(out, "[%10.3f] %s: %s\n", line.time, EscapeControl(line.kind).c_str(),
                 EscapeControl(line.text).c_str());
}

// Used for the numbered snapshots and for the final dump, so both have the same form. `where` is a
// path, or "-" for stdout. Returns false if the file stream has failed.
bool WriteDump(const World& world, const CaptureSink& log, const std::string& where, bool fields) {
    nlohmann::json out;
    world.Dump(out);
    // Adds to what the world has already written into `out`, so it must come after the dump
    // itself.
    if (fields) DumpFields(world, out);
    nlohmann::json entries = nlohmann::json::array();
    for (const LogEntry& e : log.entries)
        entries.push_back({{"level", LogLevelName(e.level)}, {"text", e.text}});
    out["log"] = std::move(entries);
    // Text from content may hold invalid UTF-8, on which the JSON library would throw by default;
    // with this handler the bad bytes are replaced and the dump is still written.
    std::string text = out.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (where == "-") {
        std::fwrite(text.data(), 1, text.size(), stdout);
        return true;
    }
    // Binary mode keeps the line ends the same on every platform, and an older dump at the path is
    // overwritten.
    std::ofstream f(where, std::ios::binary | std::ios::trunc);
    f << text;
    return static_cast<bool>(f);
}

// Gives "1 error" but "0 errors" and "2 errors".
std::string Plural(int n, const char* word) {
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

// One line on stderr, so that the transcript on stdout stays the same from run to run.
void PrintSummary(GameSession& session, bool saved) {
    World& world = session.world();
    const PrefsStore& store = session.store();
    std::string scene = world.scenes().GetActiveScene().name;
    // An empty path marks a store that lives only in memory.
    std::string where = store.file().empty() ? "nowhere (in memory)" : store.file().string();
    std::string storeText = saved ? "store saved to " + where
                                  : "store not saved to " + where + " (" + store.saveError() + ")";
    std::fprintf(
        stderr, "storygame play: ended in scene '%s' at frame %lld, game time %.3f s; %s, %s; %s\n",
        scene.c_str(), world.time().frameCount, world.time().time,
        Plural(session.Logged(LogLevel::Error), "error").c_str(),
        Plural(session.Logged(LogLevel::Warning), "warning").c_str(), storeText.c_str());
}

}  // namespace

// Returns 2 for bad options or a bad script, 1 when the run or its output failed, and 0 otherwise.
// The order of the checks decides which message a user with several mistakes sees.
int RunPlay(const PlayOptions& o) {
    LogLevel level = LogLevel::Info;
    if (!ParseLogLevel(o.logLevel, level)) {
        std::fprintf(stderr, "storygame play: --log-level must be info, warning or error\n");
        return 2;
    }
    // The negated form also refuses NaN, which would pass a plain test for values out of range.
    if (!(o.dt > 0 && o.dt <= 1)) {
        std::fprintf(stderr,
                     "storygame play: --dt must be a step in seconds above 0 and at most 1\n");
        return 2;
    }
    for (double at : o.dumpAt) {
        if (!std::isfinite(at) || at < 0) {
            std::fprintf(stderr, "storygame play: --dump-at takes a time in seconds, 0 or more\n");
            return 2;
        }
    }
    // The names of the snapshots are made from the dump's path, so there has to be a real file
    // name to start from.
    if (!o.dumpAt.empty() && (o.dumpState.empty() || o.dumpState == "-")) {
        std::fprintf(stderr,
                     "storygame play: --dump-at writes numbered files beside --dump-state PATH; "
                     "give --dump-state a file\n");
        return 2;
    }
    unsigned traceMask = 0;
    if (std::string bad; !ParseTraceChannels(o.trace, traceMask, bad)) {
        std::fprintf(stderr, "storygame play: --trace takes events, input or render, not '%s'\n",
                     EscapeControl(bad).c_str());
        return 2;
    }
    // Parsed before the session is made, so a mistake in the script costs no run and leaves the
    // store alone.
    std::vector<ScriptCommand> script;
    if (!o.script.empty()) {
        ScriptError error;
        if (!ParseScriptFile(o.script, script, error)) {
            // A line above 0 points into the script; otherwise the error concerns the file as a
            // whole and has no position to print.
            if (error.line > 0)
                std::fprintf(stderr, "%s:%d: %s\n", o.script.c_str(), error.line,
                             error.message.c_str());
            else
                std::fprintf(stderr, "storygame play: %s\n", error.message.c_str());
            return 2;
        }
    }

    SessionOptions so;
    so.from = o.from;
    so.sceneFile = o.sceneFile;
    so.content = o.content;
    so.prefs = o.prefs;
    so.seed = o.seed;
    so.dt = o.dt;
    so.transcriptLevel = level;
    so.errorsToStderr = o.quiet;
    // With the dump on stdout, the transcript moves to stderr so the JSON stays clean.
    std::FILE* transcriptOut = o.dumpState == "-" ? stderr : stdout;
    // With quiet set no callback is installed, so no line is printed at all. The stream is
    // captured by value, because the callback is moved into the session together with the options.
    if (!o.quiet)
        so.onTranscriptLine = [transcriptOut](const TranscriptLine& l) {
            PrintLine(transcriptOut, l);
        };
    // On before the session opens, so that the start scene's first steps are traced too.
    ScopedTrace trace(traceMask);
    // The options are moved away here and must not be read afterwards. The session is declared
    // after the trace, so it is destroyed first and its whole life is traced.
    GameSession session(std::move(so));
    if (!session.Open()) {
        if (!session.error().empty())
            std::fprintf(stderr, "storygame play: %s\n", session.error().c_str());
        return 1;
    }
    World& world = session.world();
    // Asking for the service is enough to have it in the world; it is requested only when the
    // render channel is on.
    if (Trace::On(TraceChannel::Render)) world.Service<RenderTrace>();
    // What lint checks across references, on the first scene before its first frame: its errors
    // are logged, so they fail the strict run at its end.
    if (o.strict) LintReferences(world, world.scenes().GetActiveScene().name);

    // A negative value means no limit. The default applies only when frames, seconds and script
    // are all missing; without it such a run would have nothing but a quit request to end it.
    double limitSeconds = o.seconds;
    if (o.frames < 0 && o.seconds < 0 && script.empty()) limitSeconds = kDefaultPlaySeconds;
    // Summed frame steps can land just short of a round number: 0.9999999 s counts as 1 s with
    // this margin, where an exact comparison would run one frame too many.
    constexpr double kEps = 1e-6;
    std::string scriptFailure;
    DumpSchedule snapshots(o.dumpAt);
    bool snapshotsWritten = true;
    {
        // The player lives only in this block, so it is gone before the store is saved and the
        // final state is dumped. The loop never advances it directly; it only asks for its state
        // after each step.
        ScriptPlayer player(world, script);
        for (;;) {
            // Both limits are tested before the step, so `--frames 0` runs no frame and still
            // writes the dump and the summary.
            if (o.frames >= 0 && world.time().frameCount >= o.frames) break;
            if (limitSeconds >= 0 && world.time().unscaledTime + kEps >= limitSeconds) break;
            session.Step();
            // More than one snapshot can fall due in a single frame, for example when two times
            // lie closer together than the step. A failed write is remembered for the exit code
            // but doesn't stop the run.
            for (int n : snapshots.Due(world.time().unscaledTime)) {
                std::string where = SnapshotPath(o.dumpState, n);
                if (!WriteDump(world, session.log(), where, o.dumpFields)) {
                    std::fprintf(stderr, "storygame play: cannot write the snapshot to '%s'\n",
                                 where.c_str());
                    snapshotsWritten = false;
                }
            }
            // Tested before the quit request, so a script that fails in the same frame as a quit
            // is still reported as failed.
            if (player.failed()) {
                scriptFailure =
                    o.script + ":" + std::to_string(player.failedLine()) + ": " + player.failure();
                break;
            }
            if (world.quitRequested()) break;
            // The script's end stops the run only when no explicit limit was given; with
            // `--frames` or `--seconds` the game goes on until that limit.
            if (!player.empty() && player.done() && o.frames < 0 && o.seconds < 0) break;
        }
    }
    // Stdout is buffered, so without this the messages below could appear ahead of the last
    // transcript lines when both streams go to one place.
    std::fflush(stdout);

    bool saved = session.Save();
    // No dump path counts as success. The log is read here, after saving, so entries made by the
    // save are in the dump.
    bool dumped = o.dumpState.empty() || WriteDump(world, session.log(), o.dumpState, o.dumpFields);
    if (!dumped)
        std::fprintf(stderr, "storygame play: cannot write the state dump to '%s'\n",
                     o.dumpState.c_str());
    // Flushed again because the dump may just have gone to stdout.
    std::fflush(stdout);
    // Times that the run never reached get a message each, but they don't change the exit code.
    for (double at : snapshots.Pending())
        std::fprintf(stderr, "storygame play: no snapshot at %g s: the run ended at %.3f s\n", at,
                     world.time().unscaledTime);
    // The wait that failed, just above the summary: the script's file and line.
    if (!scriptFailure.empty())
        std::fprintf(stderr, "storygame play: %s\n", EscapeControl(scriptFailure).c_str());
    PrintSummary(session, saved);
    // These failures give 1 even without `--strict`: output or store not written, a new parse
    // failure, or a failed script.
    if (!dumped || !snapshotsWritten || !saved || session.newParseFailures() > 0 ||
        !scriptFailure.empty())
        return 1;
    // Strict adds any logged error, including those LintReferences logged before the first frame,
    // and content that failed to load.
    if (o.strict && (session.Logged(LogLevel::Error) > 0 || session.contentErrors() > 0)) return 1;
    return 0;
}

// The parser keeps references to `o` and `exitCode`, so both must outlive the parsing.
CLI::App* AddPlayCommand(CLI::App& root, PlayOptions& o, int& exitCode) {
    CLI::App* play =
        root.add_subcommand("play", "Run the game headless at a fixed step and print a transcript");
    auto* from = play->add_option("--from", o.from, "Start in this scene of the build");
    auto* file =
        play->add_option("--scene-file", o.sceneFile, "Start in a scene file outside the build");
    // The two ways to choose the start scene can't be combined; the parser itself refuses the
    // pair, so RunPlay doesn't test for it.
    from->excludes(file);
    play->add_option("--content", o.content, "Content folder (default: the built-in content)");
    play->add_option("--prefs", o.prefs,
                     "Preference file (default: $XDG_DATA_HOME/storygame/prefs.json)");
    play->add_option("--seed", o.seed, "Seed of the shared random generator");
    play->add_option("--dt", o.dt, "Fixed frame step in seconds (default 1/60)");
    auto* frames = play->add_option("--frames", o.frames, "Stop after this many frames");
    auto* seconds =
        play->add_option("--seconds", o.seconds, "Stop after this many seconds (unscaled)");
    // Only one limit can come from the command line, which is why the loop's two tests never
    // compete there.
    frames->excludes(seconds);
    play->add_option("--script", o.script, "Input script (stops at its end)");
    play->add_option("--dump-state", o.dumpState,
                     "Write the final state as JSON to PATH, or - for stdout");
    play->add_option("--trace", o.trace,
                     "Add trace lines to the transcript: events, input, render (repeatable, or "
                     "a comma list)")
        ->delimiter(',');
    play->add_flag("--dump-fields", o.dumpFields,
                   "Add each component's field values to the state dump (references as paths)");
    play->add_option("--dump-at", o.dumpAt,
                     "Also write the state at this time (unscaled seconds; repeatable) to numbered "
                     "files beside --dump-state (state.1.json, ...)");
    play->add_option("--log-level", o.logLevel,
                     "Lowest log level in the transcript: info, warning, error");
    play->add_flag("--quiet", o.quiet,
                   "Print no transcript (errors and the summary still go to stderr)");
    play->add_flag("--strict", o.strict,
                   "Exit with 1 when any error was logged or any content failed to load");
    // Runs the whole game from inside the parse call, as soon as the subcommand has been
    // recognised and its options are stored.
    play->callback([&o, &exitCode] { exitCode = RunPlay(o); });
    return play;
}

}  // namespace sg

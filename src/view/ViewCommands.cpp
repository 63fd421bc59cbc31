/*
 * Registers the two view commands on the command line and holds the set-up they share. Parsing
 * fills one static options object per command, and the command's callback then runs it and stores
 * its result in the caller's exit code. The commands hand their options to PrepareSession, which
 * checks them, reads the input script and fills the session options. When the window is not built
 * in, the commands still exist, and running one reports what to install.
 */
#include "view/ViewCommands.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>

#include "platform/log/Log.h"
#include "view/OffscreenView.h"
#include "view/ViewOptions.h"

namespace sg {

namespace view {

const char* const kViewInstallHint =
    "this storygame was built without the window; install libsdl2-dev libgl-dev libegl-dev "
    "libegl-mesa0 libgl1-mesa-dri libimgui-dev (tools/setup.sh does) and build again";

bool ViewAvailable() {
#ifdef SG_VIEW_ENABLED
    return true;
#else
    return false;
#endif
}

int PrepareSession(const ViewOptions& o, const char* command, SessionOptions& so,
                   std::vector<ScriptCommand>& script) {
    LogLevel level = LogLevel::Info;
    if (!ParseLogLevel(o.logLevel, level)) {
        std::fprintf(stderr, "storygame %s: --log-level must be info, warning or error\n", command);
        return 2;
    }
    // Written as a negated range so that NaN, which fails every comparison, is refused too.
    if (!(o.dt > 0 && o.dt <= 1)) {
        std::fprintf(stderr, "storygame %s: --dt must be a step in seconds above 0 and at most 1\n",
                     command);
        return 2;
    }
    if (o.width < 16 || o.height < 16 || o.width > 8192 || o.height > 8192) {
        std::fprintf(stderr, "storygame %s: --width and --height must be 16 to 8192 pixels\n",
                     command);
        return 2;
    }
    // The caller's vector may hold old commands; without a script file it must end up empty.
    script.clear();
    if (!o.script.empty()) {
        ScriptError error;
        if (!ParseScriptFile(o.script, script, error)) {
            // A positive line points into the script, so the message takes the file:line form;
            // otherwise the error has no line to name.
            if (error.line > 0)
                std::fprintf(stderr, "%s:%d: %s\n", o.script.c_str(), error.line,
                             error.message.c_str());
            else
                std::fprintf(stderr, "storygame %s: %s\n", command, error.message.c_str());
            return 2;
        }
    }
    // Starting from fresh defaults keeps settings of an earlier use from leaking in. The caller's
    // options are touched only once every check has passed.
    so = SessionOptions{};
    so.from = o.from;
    so.sceneFile = o.sceneFile;
    so.content = o.content;
    so.prefs = o.prefs;
    so.seed = o.seed;
    so.dt = o.dt;
    so.transcriptLevel = level;
    // A quiet run prints no transcript, so errors need this other way out.
    so.errorsToStderr = o.quiet;
    return 0;
}

// Times that agree to the millisecond share a name: 1.0001 and 1.0002 both end in "-1.png".
std::string ShotPath(const std::string& prefix, double seconds) {
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", seconds);
    std::string s = text;
    // "12.500" -> "12.5", "3.000" -> "3".
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return prefix + "-" + s + ".png";
}

#ifndef SG_VIEW_ENABLED
int RunView(const ViewOptions&) {
    std::fprintf(stderr, "storygame view: %s\n", kViewInstallHint);
    return 2;
}
#endif

namespace {

void AddSessionOptions(CLI::App& c, ViewOptions& o) {
    auto* from = c.add_option("--from", o.from, "Start in this scene of the build");
    auto* file =
        c.add_option("--scene-file", o.sceneFile, "Start in a scene file outside the build");
    // The two starting points contradict each other, so the parser refuses them together.
    from->excludes(file);
    c.add_option("--content", o.content, "Content folder (default: the built-in content)");
    c.add_option("--prefs", o.prefs,
                 "Preference file (default: $XDG_DATA_HOME/storygame/prefs.json)");
    c.add_option("--seed", o.seed, "Seed of the shared random generator");
    c.add_option("--dt", o.dt, "Fixed frame step in seconds (default 1/60)");
    c.add_option("--script", o.script, "Input script, applied as in play");
    c.add_option("--log-level", o.logLevel,
                 "Lowest log level in the transcript: info, warning, error");
    c.add_flag("--quiet", o.quiet, "Print no transcript (errors still go to stderr)");
    c.add_option("--width", o.width, "Width of the game view in pixels (default 1280)");
    c.add_option("--height", o.height, "Height of the game view in pixels (default 720)");
}

}  // namespace

}  // namespace view

// CLI11 keeps references to the option variables and writes to them during parsing, after this
// function has returned, so locals on the stack would dangle. For the same reason exitCode must
// outlive the parse. Each command has its own object, so values given to one do not reach the
// other.
void AddViewCommands(CLI::App& root, int& exitCode) {
    // The options live as long as the program's command line.
    static view::ViewOptions viewOptions, shotOptions;

    CLI::App* v = root.add_subcommand(
        "view", "Open a window onto the running game: play it, inspect and step it");
    view::AddSessionOptions(*v, viewOptions);
    v->add_flag("--paused", viewOptions.paused, "Open with the game paused");
    v->add_option("--seconds", viewOptions.seconds,
                  "Close by itself after this many seconds of game time (unscaled)");
    v->add_option("--select", viewOptions.select, "Show this object (a path) in the inspector");
    v->add_option("--save-window", viewOptions.saveWindow,
                  "On closing, write a PNG of the whole window, panels included");
    v->callback([&exitCode] { exitCode = view::RunView(viewOptions); });

    CLI::App* s = root.add_subcommand(
        "shot", "Run headless and write a PNG picture of the game view at each given time");
    view::AddSessionOptions(*s, shotOptions);
    // The check refuses negative times at parsing, before a session is opened.
    s->add_option("--at", shotOptions.at, "Game time (unscaled seconds) of a picture; repeatable")
        ->required()
        ->check(CLI::NonNegativeNumber);
    s->add_option("--out", shotOptions.out, "Pictures are written to PREFIX-SECONDS.png")
        ->required();
    s->callback([&exitCode] { exitCode = view::RunShot(shotOptions); });
}

}  // namespace sg

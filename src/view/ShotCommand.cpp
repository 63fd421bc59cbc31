// `storygame shot`: the game runs headless at its fixed step, as in `play`, and at each asked
// time the game view is drawn offscreen and written as a PNG.
#include <algorithm>
#include <cstdio>

#include "app/PlayCommand.h"
#include "app/ScriptRunner.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/prefs/PrefsStore.h"
#include "view/OffscreenView.h"
#include "view/ViewOptions.h"

namespace sg::view {

// Exit code 2 means the run could not be set up as asked: no view in this build or unusable
// options. Code 1 means it started and then went wrong, be it the drawing context, the session,
// the script, a picture or the save.
int RunShot(const ViewOptions& o) {
    if (!ViewAvailable()) {
        std::fprintf(stderr, "storygame shot: %s\n", kViewInstallHint);
        return 2;
    }
    SessionOptions so;
    std::vector<ScriptCommand> script;
    if (int code = PrepareSession(o, "shot", so, script)) return code;
    if (o.at.empty() || o.out.empty()) {
        std::fprintf(stderr, "storygame shot: give at least one --at SECONDS and --out PREFIX\n");
        return 2;
    }
    if (!o.quiet)
        so.onTranscriptLine = [](const TranscriptLine& l) {
            std::printf("[%10.3f] %s: %s\n", l.time, EscapeControl(l.kind).c_str(),
                        EscapeControl(l.text).c_str());
        };

    // The context first: without one there is nothing to do, and the store stays untouched.
    OffscreenView view;
    std::string error;
    if (!view.Open(o.width, o.height, error)) {
        std::fprintf(stderr, "storygame shot: no offscreen picture: %s\n", error.c_str());
        return 1;
    }
    GameSession session(std::move(so));
    if (!session.Open()) {
        if (!session.error().empty())
            std::fprintf(stderr, "storygame shot: %s\n", session.error().c_str());
        return 1;
    }
    World& world = session.world();

    // The session only steps forward, so the times are visited in rising order. A repeated time
    // takes no further step and writes the same file again.
    std::vector<double> times = o.at;
    std::sort(times.begin(), times.end());
    // Tolerance for rounding in the game clock: at 0.9999995 s the time 1 counts as reached, where
    // an exact comparison would run one more step.
    constexpr double kEps = 1e-6;
    int written = 0;
    bool failed = false;
    {
        ScriptPlayer player(world, script);
        for (double at : times) {
            // A picture shows the first step at or after its time. From a clock at 0 with a step
            // of 1/60, a time of 0.02 is drawn after two steps, near 0.033.
            while (!world.quitRequested() && !player.failed() &&
                   world.time().unscaledTime + kEps < at)
                session.Step();
            if (player.failed()) {
                std::fprintf(stderr, "storygame shot: %s:%d: %s\n", o.script.c_str(),
                             player.failedLine(), EscapeControl(player.failure()).c_str());
                failed = true;
                break;
            }
            // A script failure has already left the loop, so a clock still short of the time means
            // the game asked to quit. A quit in the very step that reaches the time still gets its
            // picture.
            if (world.time().unscaledTime + kEps < at) {
                std::fprintf(stderr, "storygame shot: the game quit at %.3f s, before %.3f s\n",
                             world.time().unscaledTime, at);
                failed = true;
                break;
            }
            view.Draw(world);
            Picture picture = view.Read();
            std::string path = ShotPath(o.out, at);
            if (!WritePng(picture, path, error)) {
                std::fprintf(stderr, "storygame shot: cannot write '%s': %s\n", path.c_str(),
                             error.c_str());
                failed = true;
                break;
            }
            ++written;
            std::printf("[%10.3f] shot: %s\n", world.time().time, path.c_str());
        }
    }
    std::fflush(stdout);
    // The save also runs after a failed script or picture; the failure then shows only in the exit
    // code.
    bool saved = session.Save();
    const PrefsStore& store = session.store();
    std::string where = store.file().empty() ? "nowhere (in memory)" : store.file().string();
    std::fprintf(stderr, "storygame shot: %d picture%s in scene '%s' (%s); store %s %s\n", written,
                 written == 1 ? "" : "s", world.scenes().GetActiveScene().name.c_str(),
                 view.renderer().c_str(), saved ? "saved to" : "not saved to", where.c_str());
    if (failed || !saved || session.newParseFailures() > 0) return 1;
    return 0;
}

}  // namespace sg::view

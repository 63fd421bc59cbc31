#pragma once
// The window's loop a frame at a time. `storygame view` runs it against the real clock; a test
// opens it on SDL's offscreen video driver and runs it frame by frame with a fixed frame time,
// putting events on SDL's queue (SDL_PushEvent) before a frame: they reach the game and the
// panels through the same mapping a real keyboard and mouse go through.
#include <memory>

#include "view/ViewOptions.h"
#include "view/gl/Panels.h"

namespace sg {

class GameSession;
class World;

namespace view {

struct SceneFrame;

class ViewApp {
public:
    explicit ViewApp(ViewOptions options);
    ~ViewApp();
    ViewApp(const ViewApp&) = delete;
    ViewApp& operator=(const ViewApp&) = delete;

    // Opens the window with its OpenGL context and panels, and the game session. 0, or the exit
    // code after saying why on stderr.
    int Open();
    // One frame (only after Open returned 0): the events queued, the fixed steps `realSeconds`
    // of real time pay for, the drawing. False once the window is to close (closed, the game
    // quit, --seconds reached).
    bool Frame(double realSeconds);
    // Saves the store and says where the window closed; the exit code.
    int Close();

    GameSession& session();
    World& world();
    Panels& panels();
    TimeControls& time();
    // Where the last frame drew the game view, in window pixels (what events and the panels'
    // rectangles use), and what it drew there.
    ItemRect gameView() const;
    const SceneFrame& sceneFrame() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace view
}  // namespace sg

#pragma once
// The game view without a display: a headless OpenGL context (EGL on Mesa's surfaceless
// platform, so no X server is needed; software rendering where there is no GPU), an offscreen
// picture of a fixed size, and the same drawing as the window's game view (the scene, then the
// UI canvas and the immediate-mode labels, without any panel). `storygame shot`, its test and the
// draw benchmark use it.
#include <memory>
#include <string>

#include "view/Picture.h"
#include "view/SceneDrawables.h"
#include "view/UiLayout.h"

namespace sg {

class World;

namespace view {

class OffscreenView {
public:
    OffscreenView();
    ~OffscreenView();
    OffscreenView(const OffscreenView&) = delete;
    OffscreenView& operator=(const OffscreenView&) = delete;

    // False, with `error`, when no context can be had (or the view was built without its
    // libraries: then `error` says what to install).
    bool Open(int width, int height, std::string& error);
    bool isOpen() const;

    // Draws what the world shows now.
    void Draw(World& world);
    // Waits until the drawing is done (what a frame's cost includes).
    void Finish();
    // The last drawing.
    Picture Read();

    int width() const { return width_; }
    int height() const { return height_; }
    const SceneFrame& sceneFrame() const { return scene_; }
    const UiFrame& uiFrame() const { return ui_; }
    const SceneCollector& collector() const { return collector_; }
    // The GL renderer's name ("llvmpipe (...)").
    std::string renderer() const;

private:
    struct Gpu;
    std::unique_ptr<Gpu> gpu_;
    int width_ = 0, height_ = 0;
    SceneCollector collector_;
    UiCollector uiCollector_;
    SceneFrame scene_;
    UiFrame ui_;
};

// What to install for the window and for pictures, when the view was built without them.
extern const char* const kViewInstallHint;
// Whether this build has the window and pictures.
bool ViewAvailable();

}  // namespace view
}  // namespace sg

/*
 * Names the render modes and registers Canvas with its fields. The mode names stand both in
 * RenderModeName and in the table in Describe, and the two must stay in step.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/Reflection.h"

namespace sg {

const char* RenderModeName(RenderMode mode) {
    switch (mode) {
        case RenderMode::ScreenSpaceOverlay:
            return "ScreenSpaceOverlay";
        case RenderMode::ScreenSpaceCamera:
            return "ScreenSpaceCamera";
        case RenderMode::WorldSpace:
            return "WorldSpace";
    }
    // Reached only by a value outside the enum, such as a cast 7, which then gets the name of the
    // default mode.
    return "ScreenSpaceOverlay";
}

void Canvas::Describe(Registry& r) {
    // A mode added here also needs a case in RenderModeName, or it would be reported as
    // ScreenSpaceOverlay.
    r.Enum<RenderMode>("RenderMode", {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                                      {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                                      {"WorldSpace", RenderMode::WorldSpace}});
    r.Component<Canvas>("Canvas")
        .Base<Behaviour>()
        .Doc("Root of a user-interface tree.")
        .Field("renderMode", &Canvas::renderMode,
               "ScreenSpaceOverlay, ScreenSpaceCamera or WorldSpace")
        .Field("sortingOrder", &Canvas::sortingOrder, "Draw order among canvases, higher on top");
}

}  // namespace sg

#pragma once
// The root of a user-interface tree and how it is placed on screen.
#include "platform/core/Component.h"

namespace sg {

class Registry;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };
const char* RenderModeName(RenderMode mode);

class Canvas : public Behaviour {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;  // higher draws on top of lower

    static void Describe(Registry& r);
};

}  // namespace sg

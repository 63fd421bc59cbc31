#pragma once
// The splash: `splashScreenTime` seconds after the scene starts, its ScreenFader fades out and
// opens `levelToLoad`.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sg {

class Registry;
class ScreenFader;

class SplashScreen : public Behaviour {
public:
    Ref<ScreenFader> screenFader;
    std::string levelToLoad;
    float splashScreenTime = 2;  // seconds of scaled time

    SplashScreen();

    void Start() override;

    static void Describe(Registry& r);

private:
    Routine EndAfterDelay();
};

}  // namespace sg

#pragma once
// The splash: `splashScreenTime` seconds after it is created (switched off or not), its
// ScreenFader fades out and opens `levelToLoad`.
#include <string>

#include "platform/core/Behaviour.h"

namespace sg {

class Registry;
class ScreenFader;

class SplashScreen : public Behaviour {
public:
    Ref<ScreenFader> screenFader;
    std::string levelToLoad;
    float splashScreenTime = 2;  // seconds of scaled time

    void Awake() override;

    static void Describe(Registry& r);

private:
    Routine EndAfterDelay();
};

}  // namespace sg

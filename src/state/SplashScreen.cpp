#include "state/SplashScreen.h"

#include "platform/core/Reflection.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "state/ScreenFader.h"

namespace sg {

SplashScreen::SplashScreen() { screenFader.SetFieldName("screenFader"); }

void SplashScreen::Start() { StartCoroutine(EndAfterDelay()); }

Routine SplashScreen::EndAfterDelay() {
    co_await Seconds(splashScreenTime);
    if (ScreenFader* fader = screenFader.Get()) {
        fader->EndScene(levelToLoad);
        co_return;
    }
    // Without its fader the splash would never end: the next scene opens without the fade.
    Debug::LogWarning("SplashScreen on '" + gameObject().Path() +
                      "': screenFader is not set; opening '" + levelToLoad + "' without a fade");
    SceneManager::LoadScene(levelToLoad);
}

void SplashScreen::Describe(Registry& r) {
    r.Component<SplashScreen>("SplashScreen")
        .Base<Behaviour>()
        .Doc(
            "After splashScreenTime seconds, asks screenFader to end the scene towards "
            "levelToLoad.")
        .Field("screenFader", &SplashScreen::screenFader, "the scene's ScreenFader")
        .Field("levelToLoad", &SplashScreen::levelToLoad, "scene opened after the splash")
        .Field("splashScreenTime", &SplashScreen::splashScreenTime,
               "seconds before the fade-out (2)");
}

}  // namespace sg

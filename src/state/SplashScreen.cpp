#include "state/SplashScreen.h"

#include "platform/core/Behaviour.h"
#include "state/ScreenFader.h"

namespace sg {

// From creation, and also when the behaviour is switched off: its sequence runs on.
void SplashScreen::Awake() { StartCoroutine(EndAfterDelay()); }

Routine SplashScreen::EndAfterDelay() {
    co_await Seconds(splashScreenTime);
    if (ScreenFader* fader = screenFader.Get()) {
        fader->EndScene(levelToLoad);
        co_return;
    }
    // Without its fader the splash would never end: the next scene opens without the fade.
    Debug::LogWarning(LogPrefix() + ": screenFader is not set; opening '" + levelToLoad +
                      "' without a fade");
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
        .Names(FieldRole::Scene)
        .Field("splashScreenTime", &SplashScreen::splashScreenTime, "seconds before the fade-out");
}

}  // namespace sg

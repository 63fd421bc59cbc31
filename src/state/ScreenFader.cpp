#include "state/ScreenFader.h"

#include "platform/core/Behaviour.h"
#include "platform/ui/Image.h"

namespace sg {

void ScreenFader::Start() {
    // Without an image the fades still take their time, so the scene flow is kept.
    if (!FadeImage) Debug::LogWarning(LogPrefix() + ": FadeImage is not set; nothing is shown");
    if (closing_) return;  // EndScene came first: its fade stands
    BeginFade(Color(0, 0, 0, 0));
}

void ScreenFader::EndScene(std::string sceneName) {
    if (Image* image = FadeImage.Get()) image->gameObject().SetActive(true);
    loadLevelName = std::move(sceneName);
    // Also during the start-up fade: the closing fade takes over from the colour it reached, and
    // its end opens the scene, so a short splash still leads on.
    closing_ = true;
    BeginFade(Color(0, 0, 0, 1));
}

void ScreenFader::BeginFade(const Color& target) {
    Image* image = FadeImage.Get();
    from_ = image ? image->color : Color::clear;
    to_ = target;
    t_ = 0;
    fading_ = true;
}

void ScreenFader::Update() {
    if (!fading_) return;
    // A zero or negative fadeSpeed would never end: it ends at once.
    t_ = fadeSpeed > 0 ? t_ + Time::deltaTime() / fadeSpeed : 1;
    if (t_ >= 1) return EndFade();
    if (Image* image = FadeImage.Get()) image->color = from_ + (to_ - from_) * t_;
}

void ScreenFader::EndFade() {
    fading_ = false;
    if (!closing_) {
        if (Image* image = FadeImage.Get()) image->gameObject().SetActive(false);
        sceneStarted = true;
        return;
    }
    SceneManager::LoadScene(loadLevelName);
}

void ScreenFader::Describe(Registry& r) {
    r.Component<ScreenFader>("ScreenFader")
        .Base<Behaviour>()
        .Doc(
            "Fades FadeImage to clear when the scene starts; EndScene(name) fades to black and "
            "opens name.")
        .Field("FadeImage", &ScreenFader::FadeImage, "full-screen Image")
        .Field("fadeSpeed", &ScreenFader::fadeSpeed, "seconds one fade lasts")
        .Field("sceneStarted", &ScreenFader::sceneStarted, "the start-up fade has ended")
        .Field("loadLevelName", &ScreenFader::loadLevelName, "scene opened after the closing fade")
        .Names(FieldRole::Scene)
        .Op("EndScene", &ScreenFader::EndScene);
}

}  // namespace sg

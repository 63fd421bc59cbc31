#pragma once
// A full-screen colour fade: from the image's colour to clear when the scene starts (then the
// image is hidden), and to opaque black on EndScene, which then opens the named scene (also when
// EndScene interrupts the start-up fade).
#include <string>

#include "platform/core/Behaviour.h"

namespace sg {

class Image;
class Registry;

class ScreenFader : public Behaviour {
public:
    Ref<Image> FadeImage;       // full-screen image
    float fadeSpeed = 1.5f;     // seconds one fade lasts
    bool sceneStarted = false;  // the start-up fade has ended
    std::string loadLevelName;  // opened when the closing fade ends

    void Start() override;
    void Update() override;
    void EndScene(std::string sceneName);

    bool fading() const { return fading_; }

    static void Describe(Registry& r);

private:
    void BeginFade(const Color& target);
    void EndFade();

    bool fading_ = false;
    bool closing_ = false;  // EndScene was called: the fade that runs opens loadLevelName
    float t_ = 0;
    Color from_;
    Color to_;
};

}  // namespace sg

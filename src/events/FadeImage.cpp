#include "events/FadeImage.h"

#include "platform/core/Reflection.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/ui/Image.h"

namespace sg {

void FadeImage::Describe(Registry& r) {
    r.Component<FadeImage>("FadeImage")
        .Base<Behaviour>()
        .Doc("Fades the Image on its object; added and started by the FadeImage step.")
        .Field("fading", &FadeImage::fading, "the fade runs (false)")
        .Field("startColor", &FadeImage::startColor, "colour at the start ((1, 1, 1, 1))")
        .Field("endColor", &FadeImage::endColor, "colour at the end ((0, 0, 0, 1))")
        .Field("lerpSpeed", &FadeImage::lerpSpeed, "fade duration in seconds (1)")
        .Field("t", &FadeImage::t, "progress 0..1 (0)");
}

void FadeImage::SetFirstColor(const Color& c) {
    t = 0;
    if (Image* image = GetComponent<Image>()) image->color = c;
}

void FadeImage::Update() {
    if (!fading) return;
    Image* image = GetComponent<Image>();
    if (!image) {
        Debug::LogWarning("FadeImage on '" + gameObject().Path() +
                          "' has no Image to fade; the fade stops");
        fading = false;
        return;
    }
    image->color = Color::LerpUnclamped(startColor, endColor, Mathf::Clamp01(t));
    if (t < 1) t = lerpSpeed > 0 ? t + Time::deltaTime() / lerpSpeed : 1.0f;
    Color d = image->color - endColor;
    if (d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-10f) fading = false;
}

}  // namespace sg

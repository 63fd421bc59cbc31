/*
 * Blends the colour of an Image from startColor to endColor while fading is set. Each Update draws
 * the colour for the current t and only then advances t, so the first frame shows the colour for
 * the t it was given.
 */
#include "events/FadeImage.h"

#include "platform/core/Behaviour.h"
#include "platform/ui/Image.h"

namespace sg {

void FadeImage::Describe(Registry& r) {
    r.Component<FadeImage>("FadeImage")
        .Base<Behaviour>()
        .Doc("Fades the Image on its object; added and started by the FadeImage step.")
        .Field("fading", &FadeImage::fading, "the fade runs")
        .Field("startColor", &FadeImage::startColor, "colour at the start")
        .Field("endColor", &FadeImage::endColor, "colour at the end")
        .Field("lerpSpeed", &FadeImage::lerpSpeed, "fade duration in seconds")
        .Field("t", &FadeImage::t, "progress 0..1");
}

// Rewinds progress even without an Image, and leaves fading as it is.
void FadeImage::SetFirstColor(const Color& c) {
    t = 0;
    if (Image* image = GetComponent<Image>()) image->color = c;
}

void FadeImage::Update() {
    if (!fading) return;
    Image* image = GetComponent<Image>();
    if (!image) {
        Debug::LogWarning(LogPrefix() + " has no Image to fade; the fade stops");
        fading = false;
        return;
    }
    // t can step past 1, hence the clamp: with 0.5 s and frames of 0.2 s it runs 0, 0.4, 0.8, 1.2,
    // and the last draws endColor.
    image->color = Color::LerpUnclamped(startColor, endColor, Mathf::Clamp01(t));
    // A duration of 0 completes at once; a negative one moves t backwards, so the image keeps
    // its start colour.
    if (t < 1) t = lerpSpeed != 0 ? t + Time::deltaTime() / lerpSpeed : 1.0f;
    // The colour drawn ends the fade, not t, so equal start and end colours stop it on the first
    // frame.
    Color d = image->color - endColor;
    if (d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-10f) fading = false;
}

}  // namespace sg

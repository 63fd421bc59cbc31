/*
 * Keeps an image's fill within 0..1 and registers the image's fields. shownFill works out the
 * fraction without changing anything; ClampValues writes it back to fillAmount.
 */
#include "platform/ui/Image.h"

#include <cmath>

#include "platform/core/Reflection.h"
#include "platform/math/Mathf.h"

namespace sg {

// NaN is handled apart from the clamp and shows nothing; otherwise 1.4 gives 1 and -0.2 gives 0.
float Image::shownFill() const {
    const float f = fillAmount;
    return std::isnan(f) ? 0.0f : Mathf::Clamp01(f);
}

void Image::ClampValues() {
    const float clamped = shownFill();
    // Writes only on a difference, because each write to fillAmount marks the graphic as changed
    // again. NaN equals nothing, so it is replaced too.
    if (!(clamped == fillAmount)) fillAmount = clamped;
}

void Image::Describe(Registry& r) {
    r.Enum<ImageType>("ImageType", {{"Simple", ImageType::Simple},
                                    {"Sliced", ImageType::Sliced},
                                    {"Tiled", ImageType::Tiled},
                                    {"Filled", ImageType::Filled}});
    r.Component<Image>("Image")
        .Base<Graphic>()
        .Doc("A UI image.")
        .Field("sprite", &Image::sprite, "Sprite asset (none: a plain rectangle of the colour)")
        .Field("type", &Image::type, "Simple, Sliced, Tiled or Filled")
        .Field("fillAmount", &Image::fillAmount,
               "Shown fraction of a Filled image, clamped to 0..1")
        .Field("preserveAspect", &Image::preserveAspect, "Keep the sprite's proportions");
}

}  // namespace sg

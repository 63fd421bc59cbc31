#pragma once
// A UI image: a sprite (or a plain tint), optionally filled to a fraction (bars, dials).
#include "platform/core/Asset.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace sg {

enum class ImageType { Simple, Sliced, Tiled, Filled };

class Image : public Graphic {
public:
    AssetRef<Sprite> sprite;  // empty: a rectangle of `color`
    ImageType type = ImageType::Simple;
    // Shown fraction of a Filled image, 0..1 (outside values are clamped at the frame's check).
    GraphicFloat fillAmount{this, 1};
    bool preserveAspect = false;

    void Awake() override { ClampValues(); }
    void ClampValues() override;
    // The fraction shown: fillAmount brought into 0..1 (not a number shows none).
    float shownFill() const;

    static void Describe(Registry& r);
};

}  // namespace sg

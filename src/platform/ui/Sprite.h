#pragma once
// A sprite asset: a region of a texture that images show.
#include "platform/core/Asset.h"
#include "platform/math/Rect.h"
#include "platform/rendering/Texture.h"

namespace sg {

class Registry;

class Sprite : public Asset {
public:
    AssetRef<Texture> texture;  // the picture it cuts from; may be empty for a plain tint
    Rect rect;                  // the region, in texture pixels

    static void Describe(Registry& r);
};

}  // namespace sg

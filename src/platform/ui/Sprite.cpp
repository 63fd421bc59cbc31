/*
 * Registers the sprite asset type with its two fields, the texture and the pixel region cut from
 * it.
 */
#include "platform/ui/Sprite.h"

#include "platform/core/Reflection.h"

namespace sg {

void Sprite::Describe(Registry& r) {
    r.AssetType<Sprite>("Sprite")
        .Doc("A region of a texture shown by an Image.")
        .Field("texture", &Sprite::texture, "Texture asset it cuts from")
        .Field("rect", &Sprite::rect, "Region in texture pixels: { x, y, width, height }");
}

}  // namespace sg

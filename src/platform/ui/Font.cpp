/*
 * Registers Font as an asset type, with no fields of its own.
 */
#include "platform/ui/Font.h"

#include "platform/core/Reflection.h"

namespace sg {

void Font::Describe(Registry& r) {
    r.AssetType<Font>("Font").Doc("A font face for Text and RichText; its id names it.");
}

}  // namespace sg

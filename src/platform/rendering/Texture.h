#pragma once
// A texture asset: a size in pixels, no pixels (nothing is drawn headless).
#include "platform/core/Asset.h"

namespace sg {

class Texture : public Asset {
public:
    int width = 0;
    int height = 0;
};

}  // namespace sg

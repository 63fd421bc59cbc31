#pragma once
// A font asset. Headless, it only names the face that texts ask for.
#include "platform/core/Asset.h"

namespace sg {

class Registry;

class Font : public Asset {
public:
    static void Describe(Registry& r);
};

}  // namespace sg

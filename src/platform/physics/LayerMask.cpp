/*
 * Translates between layer names and layer numbers by scanning one small fixed table, and builds
 * bit masks from names through the same lookup.
 */
#include "platform/physics/LayerMask.h"

namespace sg {

namespace {
struct NamedLayer {
    int layer;
    const char* name;
};
constexpr NamedLayer kLayers[] = {
    {0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"}, {5, "UI"},
};
}  // namespace

int LayerMask::NameToLayer(const std::string& name) {
    for (const NamedLayer& l : kLayers)
        if (name == l.name) return l.layer;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    for (const NamedLayer& l : kLayers)
        if (layer == l.layer) return l.name;
    return "";
}

int LayerMask::GetMask(std::initializer_list<std::string> names) {
    unsigned mask = 0;
    for (const std::string& n : names) {
        int layer = NameToLayer(n);
        // The test skips -1, which is no valid shift count. "Water" and "UI" give 1<<4 | 1<<5 =
        // 48.
        if (layer >= 0) mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

}  // namespace sg

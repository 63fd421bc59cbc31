#pragma once
#include <initializer_list>
#include <string>

namespace sg {

// The named layers: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI".
struct LayerMask {
    static int NameToLayer(const std::string& name);               // -1 for an unknown name
    static std::string LayerToName(int layer);                     // "" for an unnamed layer
    static int GetMask(std::initializer_list<std::string> names);  // unknown names add nothing
};

}  // namespace sg

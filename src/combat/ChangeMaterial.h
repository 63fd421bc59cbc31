#pragma once
// Swaps the material of the renderer on its object on demand.
#include "platform/core/Behaviour.h"
#include "platform/rendering/Material.h"

namespace sg {

class ChangeMaterial : public Behaviour {
public:
    AssetRef<Material> swapMaterial;

    void SwapMaterial();

    static void Describe(Registry& r);
};

}  // namespace sg

#pragma once
// Dusk or dawn over a few seconds, whatever the keys say: the fog colour blends from start to
// end and the sky swaps half way.
#include "platform/core/Behaviour.h"
#include "platform/rendering/Material.h"

namespace sg {

class FogAndSkyboxTransition : public Behaviour {
public:
    Color startFogColor{0, 0, 0, 1};
    Color endFogColor{1, 1, 1, 1};
    AssetRef<Material> startSkybox;
    AssetRef<Material> endSkybox;
    float transitionDuration = 10;
    float transitionProgress = 0;

    void Start() override;
    void Update() override;

    static void Describe(Registry& r);

private:
    void SwapSky();
};

}  // namespace sg

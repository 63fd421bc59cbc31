#pragma once
// A post-effect on the camera: draws the rendered image through a vignette material.
#include "platform/core/Behaviour.h"
#include "platform/rendering/Graphics.h"
#include "platform/rendering/Material.h"

namespace sg {

class Vignette : public Behaviour {
public:
    static constexpr const char* kProperty = "_Vignette";
    static constexpr float kScale = 2.5f;

    AssetRef<Material> material;
    float VignetteValue = 0;

    void OnRenderImage(RenderTexture& source, RenderTexture& destination) override;

    static void Describe(Registry& r);

private:
    bool warned_ = false;
};

}  // namespace sg

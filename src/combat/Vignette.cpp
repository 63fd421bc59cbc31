/*
 * Draws the camera's image through a material, or copies it unchanged when there is none.
 */
#include "combat/Vignette.h"

namespace sg {

void Vignette::OnRenderImage(RenderTexture& source, RenderTexture& destination) {
    if (!material) {
        // The picture still reaches the screen, unshaded.
        if (!warned_) {
            // Remembered so that a missing material is logged once instead of at every rendered
            // image.
            warned_ = true;
            Debug::LogWarning(LogPrefix() + ": no material; the image is passed through");
        }
        Graphics::Blit(source, destination);
        return;
    }
    // Must come before the Blit that draws with this material. A VignetteValue of 0.4 reaches the
    // shader as 1.0.
    material->SetFloat(kProperty, VignetteValue * kScale);
    Graphics::Blit(source, destination, material.get(), 0);
}

void Vignette::Describe(Registry& r) {
    r.Component<Vignette>("Vignette")
        .Base<Behaviour>()
        .Doc(
            "On the main camera: after it has rendered, sets the material's \"_Vignette\" to "
            "VignetteValue × 2.5 and draws the image through the material's first pass.")
        .Field("material", &Vignette::material, "the vignette material")
        .Field("VignetteValue", &Vignette::VignetteValue, "strength; the shader gets 2.5 times it");
}

}  // namespace sg

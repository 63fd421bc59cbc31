/*
 * Puts swapMaterial on the Renderer of its own object when SwapMaterial is called, and logs a
 * warning instead if there is no Renderer.
 */
#include "combat/ChangeMaterial.h"

#include "platform/rendering/Renderer.h"

namespace sg {

void ChangeMaterial::SwapMaterial() {
    auto* renderer = GetComponent<Renderer>();
    if (!renderer) {
        Debug::LogWarning(LogPrefix() + ": no Renderer on the object; nothing to swap");
        return;
    }
    // The field is read here, so assigning swapMaterial shows nothing until the next call.
    renderer->SetMaterial(swapMaterial);
}

void ChangeMaterial::Describe(Registry& r) {
    r.Component<ChangeMaterial>("ChangeMaterial")
        .Base<Behaviour>()
        .Doc("SwapMaterial gives the renderer on its object swapMaterial as its material.")
        .Field("swapMaterial", &ChangeMaterial::swapMaterial, "the material put on")
        .Op("SwapMaterial", &ChangeMaterial::SwapMaterial);
}

}  // namespace sg

#pragma once
namespace sg {
class Registry;
// Registers the rendering types scenes may name: Material, Shader, Texture, MeshRenderer,
// SkinnedMeshRenderer, Light, Camera, RenderSettingsInit and their enumerations.
void RegisterRendering(Registry& registry);
}  // namespace sg

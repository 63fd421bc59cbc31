#pragma once
// Renderers: the materials an object is drawn with, and a per-renderer property block.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/rendering/Material.h"
#include "platform/rendering/MaterialPropertyBlock.h"

namespace sg {

class Renderer : public Behaviour {
public:
    // Scene field "materials" (asset ids). Shared: editing one edits it for every user.
    std::vector<AssetRef<Material>> sharedMaterials;

    AssetRef<Material> sharedMaterial() const;
    void SetSharedMaterial(AssetRef<Material> material);
    // Puts `material` itself (no copy) in the first slot.
    void SetMaterial(AssetRef<Material> material) { SetSharedMaterial(std::move(material)); }

    // The renderer's own copy of its first material, made on first access and put in the first
    // slot; later calls return the same copy until another material is assigned. A renderer
    // without materials warns and hands out a scratch material that is never drawn.
    Material& material();
    // Every slot as the renderer's own copy (each slot copied once).
    std::vector<AssetRef<Material>>& materials();

    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
    const MaterialPropertyBlock& propertyBlock() const { return block_; }

protected:
    Renderer() = default;

private:
    AssetRef<Material> OwnCopy(size_t slot);

    MaterialPropertyBlock block_;
    std::vector<AssetRef<Material>> ownCopies_;  // copies this renderer made
    AssetRef<Material> scratch_;
};

class MeshRenderer : public Renderer {};
class SkinnedMeshRenderer : public Renderer {};

}  // namespace sg

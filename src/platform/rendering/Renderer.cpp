/*
 * Gives a renderer private copies of its materials on demand, so that editing one leaves the
 * shared material as it was. The sharedMaterial calls read or replace the first slot directly,
 * while material and materials go through OwnCopy, which swaps a slot's shared material for a
 * copy. ownCopies_ is how a later call knows that a slot already holds such a copy.
 */
#include "platform/rendering/Renderer.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

namespace sg {

AssetRef<Material> Renderer::sharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
}

void Renderer::SetSharedMaterial(AssetRef<Material> m) {
    if (sharedMaterials.empty())
        sharedMaterials.push_back(std::move(m));
    else
        sharedMaterials.front() = std::move(m);
}

// Slots are handled one by one: two slots holding the same shared material end up with two
// separate copies. An empty slot stays empty.
AssetRef<Material> Renderer::OwnCopy(size_t slot) {
    AssetRef<Material>& m = sharedMaterials[slot];
    if (!m) return m;
    if (std::find(ownCopies_.begin(), ownCopies_.end(), m) != ownCopies_.end()) return m;
    auto copy = std::make_shared<Material>(*m);
    copy->name = m->name + " (Instance)";
    // m refers to the slot itself, so this puts the copy into sharedMaterials.
    m = copy;
    // Forget copies that no slot holds any more.
    ownCopies_.erase(std::remove_if(ownCopies_.begin(), ownCopies_.end(),
                                    [&](const AssetRef<Material>& c) {
                                        return std::find(sharedMaterials.begin(),
                                                         sharedMaterials.end(),
                                                         c) == sharedMaterials.end();
                                    }),
                     ownCopies_.end());
    ownCopies_.push_back(copy);
    return m;
}

Material& Renderer::material() {
    if (sharedMaterials.empty() || !sharedMaterials.front()) {
        // Made once and kept, so the warning comes once per renderer and edits to the scratch
        // material persist between calls.
        if (!scratch_) {
            Debug::LogWarning(TypeName() + " on '" + gameObject().Path() +
                              "' has no material; changes to its own material have no effect");
            scratch_ = std::make_shared<Material>();
            scratch_->name = "Default-Material (Instance)";
        }
        return *scratch_;
    }
    return *OwnCopy(0);
}

std::vector<AssetRef<Material>>& Renderer::materials() {
    for (size_t i = 0; i < sharedMaterials.size(); ++i) OwnCopy(i);
    return sharedMaterials;
}

}  // namespace sg

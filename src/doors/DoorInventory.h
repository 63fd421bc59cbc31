#pragma once
// The player's keys, one inventory for the whole game, kept in memory only: the first one created
// stays and survives scene loads (so keys picked up in one scene open doors in the next); a later
// one discards its own object. Nothing of it is saved.
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Input.h"

namespace sg {

class Key;

class DoorInventory : public Behaviour {
public:
    KeyCode inventoryKey = KeyCode::None;  // shows or hides the inventory panel
    std::vector<AssetRef<Key>> _keyList;   // held keys, in order of pickup, no duplicates

    static Ref<DoorInventory> instance;
    // The live inventory; a platform error when there is none.
    static DoorInventory& Instance();

    void Awake() override;
    void Update() override;

    void AddKey(const AssetRef<Key>& key);
    void RemoveKey(const AssetRef<Key>& key);
    bool HasKey(const Key* key) const;
    bool discarded() const { return discarded_; }

    static void Describe(Registry& r);

private:
    bool discarded_ = false;
};

}  // namespace sg

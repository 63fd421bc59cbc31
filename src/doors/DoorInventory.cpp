/*
 * Keeps the list of held keys and mirrors each change to it in DoorUIManager, so the panel gains
 * or loses a slot together with the list. Awake claims the shared instance, and a copy that loses
 * the claim stays inert. AddKey and RemoveKey change the list first and call the prompt display
 * second, so both need a live DoorUIManager when the list changes.
 */
#include "doors/DoorInventory.h"

#include <algorithm>

#include "doors/DoorUIManager.h"
#include "doors/Key.h"
#include "doors/SingleInstance.h"

namespace sg {

Ref<DoorInventory> DoorInventory::instance;

DoorInventory& DoorInventory::Instance() {
    return LiveInstance(instance, "DoorInventory.instance");
}

void DoorInventory::Awake() {
    if (!ClaimSingleInstance(instance, *this)) {
        discarded_ = true;
        return;
    }
}

void DoorInventory::Update() {
    // Without this, a copy waiting to be removed would answer the same key press as the live
    // inventory, and the second toggle would undo the first.
    if (discarded_) return;
    if (Input::GetKeyDown(inventoryKey)) DoorUIManager::Instance().OpenInventory();
}

// Matches by asset address; a null key is never held.
bool DoorInventory::HasKey(const Key* key) const {
    return key && std::any_of(_keyList.begin(), _keyList.end(),
                              [key](const AssetRef<Key>& k) { return k.get() == key; });
}

void DoorInventory::AddKey(const AssetRef<Key>& key) {
    // An empty entry would let a door whose key is also unset unlock.
    if (!key || HasKey(key.get())) return;
    _keyList.push_back(key);
    DoorUIManager::Instance().AddInventorySlot(key);
}

void DoorInventory::RemoveKey(const AssetRef<Key>& key) {
    auto it = std::find(_keyList.begin(), _keyList.end(), key);
    if (!key || it == _keyList.end()) return;
    _keyList.erase(it);
    DoorUIManager::Instance().RemoveInventorySlot(key);
}

void DoorInventory::Describe(Registry& r) {
    r.Component<DoorInventory>("DoorInventory")
        .Base<Behaviour>()
        .Doc(
            "The player's keys, one inventory for the whole game: the first one created is kept "
            "across scene loads, a later one removes its own object. Keys live in memory only; "
            "every launch starts with none.")
        .Field("inventoryKey", &DoorInventory::inventoryKey,
               "KeyCode that shows or hides the inventory panel (None: no key)")
        .Field("_keyList", &DoorInventory::_keyList, "held Key assets, in order of pickup");
}

}  // namespace sg

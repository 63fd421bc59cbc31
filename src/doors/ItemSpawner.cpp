/*
 * Creates one copy of each set template under spawnPoint, in list order; each call spawns a full
 * new set.
 */
#include "doors/ItemSpawner.h"

#include "platform/core/Scene.h"

namespace sg {

void ItemSpawner::SpawnItems() {
    Transform& point = *spawnPoint;
    for (size_t i = 0; i < itemPrefabs.size(); ++i) {
        // An unset entry is reported by its index and passed over, so the templates after it still
        // spawn.
        if (!itemPrefabs[i]) {
            Debug::LogWarning(LogPrefix() + ": itemPrefabs[" + std::to_string(i) +
                              "] is unset; skipped");
            continue;
        }
        // Position and rotation are the spawn point's own, so the copies all start at the same
        // place.
        Instantiate(*itemPrefabs[i], point.position(), point.rotation(), &point);
    }
}

void ItemSpawner::Describe(Registry& r) {
    r.Component<ItemSpawner>("ItemSpawner")
        .Base<Behaviour>()
        .Doc(
            "Spawns a copy of every template of itemPrefabs, in order, at spawnPoint's position "
            "and rotation, as its children. Wire SpawnItems to a DoorInteractable's onDrawerOpen.")
        .Field("itemPrefabs", &ItemSpawner::itemPrefabs, "templates spawned")
        .Field("spawnPoint", &ItemSpawner::spawnPoint, "Transform they appear at and under")
        .Op("SpawnItems", &ItemSpawner::SpawnItems);
}

}  // namespace sg

#pragma once
// Fills a drawer: spawns a copy of each template at a spawn point, under it. Scenes wire
// SpawnItems to a door's onDrawerOpen, which fires on the first opening only.
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Behaviour.h"

namespace sg {

class Template;

class ItemSpawner : public Behaviour {
public:
    std::vector<AssetRef<Template>> itemPrefabs;
    Ref<Transform> spawnPoint;

    void SpawnItems();

    static void Describe(Registry& r);
};

}  // namespace sg

#pragma once
#include <nlohmann/json_fwd.hpp>

namespace sg {

class World;

// The "combat" section of the state dump: fighters, enemies, players, orbit cameras, attack
// objects and the parameters of every animator.
void DumpCombat(const World& world, nlohmann::json& section);

}  // namespace sg

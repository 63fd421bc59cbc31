#pragma once
#include <nlohmann/json_fwd.hpp>

namespace sg {
class World;
// The "doors" dump section: inventory, item under the crosshair, doors, door audio, furniture.
void DumpDoors(const World& world, nlohmann::json& section);
}  // namespace sg

#pragma once
// The dump's "wardrobe" section (every dresser: its key and the slots shown) and "gacha"
// section (every gacha: the draws of the run in order).
#include <nlohmann/json_fwd.hpp>

namespace sg {

class World;

void DumpWardrobe(const World& world, nlohmann::json& section);
void DumpGacha(const World& world, nlohmann::json& section);

}  // namespace sg

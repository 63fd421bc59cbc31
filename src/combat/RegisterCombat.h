#pragma once
namespace sg {
class Registry;
// Registers the combat behaviours.
void RegisterCombat(Registry& registry);
}  // namespace sg

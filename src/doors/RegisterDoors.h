#pragma once
namespace sg {
class Registry;
// Registers the doors behaviours.
void RegisterDoors(Registry& registry);
}  // namespace sg

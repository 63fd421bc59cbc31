#pragma once
namespace sg {
class Registry;
// Registers the settings behaviours.
void RegisterSettings(Registry& registry);
}  // namespace sg

#pragma once
namespace sg {
class Registry;
// Registers the progression behaviours.
void RegisterProgression(Registry& registry);
}  // namespace sg

#pragma once
namespace sg {
class Registry;
// Registers the horror behaviours.
void RegisterHorror(Registry& registry);
}  // namespace sg

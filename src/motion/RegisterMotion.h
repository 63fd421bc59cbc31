#pragma once
namespace sg {
class Registry;
// Registers the motion behaviours.
void RegisterMotion(Registry& registry);
}  // namespace sg

#pragma once
namespace sg {
class Registry;
// Registers the clock behaviours.
void RegisterClock(Registry& registry);
}  // namespace sg

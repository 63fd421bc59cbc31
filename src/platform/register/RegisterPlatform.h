#pragma once
namespace sg {
class Registry;
// Registers every engine module's types (core, rendering, physics, animation, audio, ui and the
// packages) in the order subsystems need them: they name engine types as bases.
void RegisterPlatform(Registry& registry);
}  // namespace sg

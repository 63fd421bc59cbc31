#pragma once
namespace sg {
class Registry;
// Registers the scene-flow behaviours: saving and loading, scene changes, teleporters, the
// loading screen, the faders, the game's game controller and the scene music manager.
void RegisterState(Registry& registry);
}  // namespace sg

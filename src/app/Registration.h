#pragma once
namespace sg {
// Registers every component, asset and record type of the engine layer and the game.
void RegisterAllTypes();
}  // namespace sg

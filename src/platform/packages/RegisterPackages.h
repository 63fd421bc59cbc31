#pragma once
namespace sg {
class Registry;
// Registers the player package (game controller, player controller and input, head-up display,
// navigation agent, melee AI controller) and the ads package's dump section.
void RegisterPackages(Registry& registry);
}  // namespace sg

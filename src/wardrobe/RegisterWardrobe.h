#pragma once
namespace sg {
class Registry;
// Registers the wardrobe behaviours.
void RegisterWardrobe(Registry& registry);
}  // namespace sg

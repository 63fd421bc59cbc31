#pragma once
namespace sg {
class Registry;
// Registers the menu screens' behaviours (and the UI text field they use).
void RegisterMenus(Registry& registry);
}  // namespace sg

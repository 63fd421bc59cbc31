#pragma once
namespace sg {
class Registry;
// Registers the object-model types every scene may name (Transform, the behaviour base).
void RegisterCore(Registry& registry);
}  // namespace sg

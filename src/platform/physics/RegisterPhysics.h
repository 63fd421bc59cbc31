#pragma once
namespace sg {
class Registry;
// Registers the colliders, the rigid body, the character controller and the physics enums.
void RegisterPhysics(Registry& registry);
}  // namespace sg

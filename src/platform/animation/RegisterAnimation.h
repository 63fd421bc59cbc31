#pragma once
namespace sg {
class Registry;
// Registers the animation assets (AnimationClip, AnimatorController), their records and enums,
// and the components Animator and Animation.
void RegisterAnimation(Registry& registry);
}  // namespace sg

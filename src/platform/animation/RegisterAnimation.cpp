#include "platform/animation/RegisterAnimation.h"

#include <nlohmann/json.hpp>

#include "platform/animation/Animation.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Reflection.h"
#include "platform/core/World.h"

namespace sg {

void RegisterAnimation(Registry& r) {
    // Clips first: the controller's states and both components refer to them.
    AnimationClip::Describe(r);
    AnimatorController::Describe(r);
    Animator::Describe(r);
    Animation::Describe(r);

    // The section lists animators and clips only in worlds that animate something.
    r.Module("animation").DumpSections([](const World& world, nlohmann::json& out) {
        if (const AnimationSystem* system = world.FindService<AnimationSystem>()) system->Dump(out);
    });
}

}  // namespace sg

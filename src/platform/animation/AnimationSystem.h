#pragma once
// Advances every enabled Animator and Animation once a frame, after Update, by the scaled frame
// time (so a time scale of 0 or a paused game holds every pose). Dump section "animation".
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/WorldSystem.h"

namespace sg {

class Animator;
class Animation;

class AnimationSystem : public WorldSystem {
public:
    explicit AnimationSystem(World& world) : WorldSystem(world) {}

    void Add(Animator& animator);
    void Remove(Animator& animator);
    void Add(Animation& animation);
    void Remove(Animation& animation);

    void OnAfterUpdate() override;
    void Dump(nlohmann::json& out) const;  // the animation section

private:
    std::vector<Ref<Animator>> animators_;
    std::vector<Ref<Animation>> animations_;
};

}  // namespace sg

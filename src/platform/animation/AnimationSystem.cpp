/*
 * Holds the lists of running Animators and Animations and steps each of them once a frame with the
 * world's delta time, animators first. An Animator puts itself on its list in OnEnable and takes
 * itself off in OnDisable. The dump ignores these lists and asks the world for the components
 * instead.
 */
#include "platform/animation/AnimationSystem.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"

namespace sg {

namespace {
// Compares by identity, so adding a component twice is harmless; a second entry would advance it
// twice a frame and play it at double speed.
template <class T>
void AddOnce(std::vector<Ref<T>>& list, T& item) {
    for (const Ref<T>& r : list)
        if (r.Get() == &item) return;
    list.emplace_back(&item);
}
// Also sheds entries whose object is gone; the frame loop merely skips those.
template <class T>
void RemoveFrom(std::vector<Ref<T>>& list, T& item) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Ref<T>& r) { return !r || r.Get() == &item; }),
               list.end());
}
}  // namespace

void AnimationSystem::Add(Animator& a) { AddOnce(animators_, a); }
void AnimationSystem::Remove(Animator& a) { RemoveFrom(animators_, a); }
void AnimationSystem::Add(Animation& a) { AddOnce(animations_, a); }
void AnimationSystem::Remove(Animation& a) { RemoveFrom(animations_, a); }

void AnimationSystem::OnAfterUpdate() {
    float dt = world().time().deltaTime;
    // Copies: a transcript listener may run anything, including code that enables or disables.
    auto animators = animators_;
    for (const Ref<Animator>& r : animators)
        if (Animator* a = r.Get()) world().Guard(a, "animation", [&] { a->Advance(dt); });
    // Copied only after the animators have run, so an Animation added during their pass is still
    // stepped this frame.
    auto animations = animations_;
    for (const Ref<Animation>& r : animations)
        if (Animation* a = r.Get()) world().Guard(a, "animation", [&] { a->Advance(dt); });
}

void AnimationSystem::Dump(nlohmann::json& out) const {
    nlohmann::json animators = nlohmann::json::array();
    for (Animator* a : world().FindObjectsOfType<Animator>(true)) {
        // Info reads layer 0 without binding or warning, so a dump changes nothing: an unbound
        // Animator shows an empty state name and time 0.
        AnimatorStateInfo info = a->Info(0);
        animators.push_back({{"path", a->gameObject().Path()},
                             {"enabled", a->isActiveAndEnabled()},
                             {"state", info.name},
                             {"normalizedTime", info.normalizedTime}});
    }
    nlohmann::json animations = nlohmann::json::array();
    for (Animation* a : world().FindObjectsOfType<Animation>(true)) {
        nlohmann::json playing = nlohmann::json::array();
        for (const auto& s : a->states_)
            if (s->enabled) playing.push_back(s->name);
        animations.push_back({{"path", a->gameObject().Path()}, {"playing", std::move(playing)}});
    }
    if (animators.empty() && animations.empty()) return;
    out["animation"] = {{"animators", std::move(animators)}, {"animations", std::move(animations)}};
}

}  // namespace sg

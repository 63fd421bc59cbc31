#pragma once
// Resumes the events that rested on their per-frame step budget, at the start of the next frame
// (whether or not the event object is active, as an unbroken chain would have run on).
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/WorldSystem.h"

namespace sg {

class EventActivator;

class EventChainRunner : public WorldSystem {
public:
    using WorldSystem::WorldSystem;

    void Rest(EventActivator& activator);
    void OnFrameStart() override;
    size_t restingCount() const { return resting_.size(); }

private:
    std::vector<Ref<EventActivator>> resting_;
};

}  // namespace sg

/*
 * Keeps one entry per rested activator and empties the list before continuing them, so an
 * activator that rests again waits for the following frame.
 */
#include "events/EventChainRunner.h"

#include "events/EventActivator.h"

namespace sg {

void EventChainRunner::Rest(EventActivator& activator) {
    for (const auto& r : resting_)
        if (r.Get() == &activator) return;
    resting_.emplace_back(&activator);
}

void EventChainRunner::OnFrameStart() {
    std::vector<Ref<EventActivator>> due;
    due.swap(resting_);
    for (auto& ref : due)
        if (EventActivator* a = ref.Get()) a->ContinueChain();
}

}  // namespace sg

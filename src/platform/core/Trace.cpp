/*
 * Gives each trace channel its transcript kind and hands the line to the current world, whose
 * transcript stamps it with time and frame; without a world it is dropped.
 */
#include "platform/core/Trace.h"

#include "platform/core/World.h"

namespace sg {

const char* Trace::KindOf(TraceChannel channel) {
    switch (channel) {
        case TraceChannel::Events:
            return "event";
        case TraceChannel::Input:
            return "input";
        case TraceChannel::Render:
            return "render";
    }
    return "trace";
}

void Trace::Line(TraceChannel channel, std::string text) {
    if (!On(channel)) return;
    if (World* world = World::CurrentOrNull())
        world->transcript().Add(KindOf(channel), std::move(text));
}

}  // namespace sg

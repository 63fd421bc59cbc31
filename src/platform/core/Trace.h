#pragma once
// Optional transcript lines that follow the game's inner workings, for authors who want to see
// why a story went the way it did (`storygame play --trace events,input,render`):
//   events  kind "event":  starts, steps, branches, ends, the freeze flag, event variables
//   input   kind "input":  each script command as it is applied, each wait as it is met
//   render  kind "render": changes of fog, sky, ambient light and lights
// Every channel is off unless a program turns it on. Call sites test On() before they build a
// line, so a run without the trace pays one load and a branch.
#include <string>

namespace sg {

enum class TraceChannel : unsigned { Events = 1u << 0, Input = 1u << 1, Render = 1u << 2 };

class Trace {
public:
    static bool On(TraceChannel channel) { return (mask_ & static_cast<unsigned>(channel)) != 0; }
    static unsigned mask() { return mask_; }
    static void SetMask(unsigned mask) { mask_ = mask; }
    static void Enable(TraceChannel channel) { mask_ |= static_cast<unsigned>(channel); }
    // The transcript kind of a channel's lines.
    static const char* KindOf(TraceChannel channel);
    // Adds the line to the current world's transcript when the channel is on (and a world is
    // current).
    static void Line(TraceChannel channel, std::string text);

private:
    static inline unsigned mask_ = 0;
};

// Sets the trace channels for a scope and puts back the previous ones (tests, one program run).
class ScopedTrace {
public:
    explicit ScopedTrace(unsigned mask) : previous_(Trace::mask()) { Trace::SetMask(mask); }
    ~ScopedTrace() { Trace::SetMask(previous_); }
    ScopedTrace(const ScopedTrace&) = delete;
    ScopedTrace& operator=(const ScopedTrace&) = delete;

private:
    unsigned previous_;
};

}  // namespace sg

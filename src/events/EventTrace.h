#pragma once
// The lines of `play --trace events` (transcript kind "event"), one place for their wording:
//   Home/MorningStory starts (AutoStart)
//   Home/MorningStory step 2 (Dialogue)
//   Home/MorningStory step 4 (ConditionCheck) passed -> 6
//   Home/MorningStory step 7 (GoToEvent) -> 1
//   Home/MorningStory ends
//   globalFreeze on (Home/MorningStory)
//   globalInt[3] 0 -> 5 (Home/MorningStory step 5)
// Callers test EventTraceOn() first, so that no text is built while the trace is off.
#include <string>

#include "platform/core/Trace.h"

namespace sg {

class EventActivator;
class EventSetting;

inline bool EventTraceOn() { return Trace::On(TraceChannel::Events); }

// "Path step N (Kind)" for a step of its object's event ("Path step N" without the kind).
std::string EventStepLabel(const EventSetting& step, bool withKind = true);
void TraceEventStart(const EventActivator& event, const std::string& how);
// `outcome` follows the label: "-> 3", "passed -> 5"; empty for a plain step.
void TraceEventStep(const EventSetting& step, const std::string& outcome = "");
void TraceEventEnd(const EventActivator& event);
void TraceFreeze(bool on, const EventActivator& by);
void TraceIntVariable(const EventSetting& step, int index, int before, int after);
void TraceBoolVariable(const EventSetting& step, int index, bool before, bool after);

}  // namespace sg

/*
 * Turns the progress of story events into text lines on the Events trace channel: starts, steps,
 * ends, freezes and variable changes. Lines about a step share one label, built from the object's
 * path and the step's position in the activator on that object. The functions only read what they
 * are given and keep no state, so callers must pass a variable's old value along with the new one.
 */
#include "events/EventTrace.h"

#include <typeindex>

#include "events/EventActivator.h"
#include "events/EventSetting.h"
#include "platform/core/Reflection.h"

namespace sg {

namespace {
std::string KindName(ParametersType type) {
    // If the enum is not registered, the number itself serves as the name, so Wait becomes 1.
    if (const EnumInfo* e = Registry::Instance().FindEnum(typeid(ParametersType)))
        return e->NameOf(static_cast<int>(type));
    return std::to_string(static_cast<int>(type));
}
}  // namespace

std::string EventStepLabel(const EventSetting& step, bool withKind) {
    const auto* a = step.GetComponent<EventActivator>();
    // A step whose object has no activator is labelled with index -1. With path Door and index 2
    // the short label reads "Door step 2"; withKind appends the kind in brackets.
    int index = a ? a->IndexOf(step) : -1;
    std::string label = step.gameObject().Path() + " step " + std::to_string(index);
    return withKind ? label + " (" + KindName(step.type) + ")" : label;
}

void TraceEventStart(const EventActivator& event, const std::string& how) {
    Trace::Line(TraceChannel::Events, event.gameObject().Path() + " starts (" + how + ")");
}

void TraceEventStep(const EventSetting& step, const std::string& outcome) {
    Trace::Line(TraceChannel::Events,
                EventStepLabel(step) + (outcome.empty() ? "" : " " + outcome));
}

void TraceEventEnd(const EventActivator& event) {
    Trace::Line(TraceChannel::Events, event.gameObject().Path() + " ends");
}

void TraceFreeze(bool on, const EventActivator& by) {
    Trace::Line(TraceChannel::Events, std::string("globalFreeze ") + (on ? "on" : "off") + " (" +
                                          by.gameObject().Path() + ")");
}

void TraceIntVariable(const EventSetting& step, int index, int before, int after) {
    // The short label keeps the line brief. A change from 5 to 8 reads "globalInt[3] 5 -> 8 (Door
    // step 2)".
    Trace::Line(TraceChannel::Events, "globalInt[" + std::to_string(index) + "] " +
                                          std::to_string(before) + " -> " + std::to_string(after) +
                                          " (" + EventStepLabel(step, false) + ")");
}

void TraceBoolVariable(const EventSetting& step, int index, bool before, bool after) {
    auto name = [](bool b) { return b ? "true" : "false"; };
    Trace::Line(TraceChannel::Events, "globalBoolean[" + std::to_string(index) + "] " +
                                          name(before) + " -> " + name(after) + " (" +
                                          EventStepLabel(step, false) + ")");
}

}  // namespace sg

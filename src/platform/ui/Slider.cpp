/*
 * Keeps a number inside a range and tells listeners when SetValue changes it. Clamp is the one
 * place that applies the range: Awake and SetValue store its result, and value() applies it again
 * on reading, so bounds changed later still hold.
 */
#include "platform/ui/Slider.h"

#include <cmath>
#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/ui/FlagScope.h"

namespace sg {

float Slider::Clamp(float v) const {
    float hi = maxValue < minValue ? minValue : maxValue;
    // NaN compares false with everything, so it is caught before the range is applied.
    if (std::isnan(v)) return minValue;
    v = Mathf::Clamp(v, minValue, hi);
    // Rounding can step outside fractional bounds; clamping again keeps the range a promise.
    if (wholeNumbers) v = Mathf::Clamp(Mathf::Round(v), minValue, hi);
    // With bounds 0 and 2.6, 2.6 rounds to 3 and comes back as 2.6.
    return v;
}

void Slider::WarnOnReversedRange() const {
    // One warning per slider; the flag is mutable so that this const method can set it.
    if (maxValue >= minValue || warnedRange_) return;
    warnedRange_ = true;
    char range[96];
    std::snprintf(range, sizeof range, "maxValue %g is below minValue %g", maxValue, minValue);
    Debug::LogWarning("Slider on '" + gameObject().Path() + "': " + range +
                      "; the value stays at minValue");
}

void Slider::Awake() {
    WarnOnReversedRange();
    value_ = Clamp(value_);
}

void Slider::SetValue(float v) {
    WarnOnReversedRange();
    // Read through value(), so under today's bounds: a stored 8 with maxValue lowered to 5 counts
    // as 5, and SetValue(5) raises no event.
    float old = value();
    value_ = Clamp(v);
    // The value is stored before this test, so a listener's own SetValue takes effect without a
    // nested event.
    if (value_ == old || notifying_) return;
    FlagScope scope(notifying_);
    onValueChanged.Invoke();
}

void Slider::Describe(Registry& r) {
    r.Component<Slider>("Slider")
        .Base<Behaviour>()
        .Doc("A value inside a range.")
        .Field("minValue", &Slider::minValue, "Lower end")
        .Field("maxValue", &Slider::maxValue, "Upper end; below minValue it acts as minValue")
        .Field("value", &Slider::value_, "Starting value, clamped to the range")
        .Field("wholeNumbers", &Slider::wholeNumbers, "Round values to integers")
        .Field("onValueChanged", &Slider::onValueChanged,
               "Calls run when SetValue changes the value")
        .Op("SetValue", &Slider::SetValue);
}

}  // namespace sg

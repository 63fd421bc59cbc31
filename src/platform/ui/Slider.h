#pragma once
// A slider: a value held inside a range, optionally whole numbers, with an event when it changes.
#include "platform/core/Component.h"
#include "platform/core/SceneEvent.h"

namespace sg {

class Registry;

class Slider : public Behaviour {
public:
    float minValue = 0;
    float maxValue = 1;         // below minValue: every value reads as minValue (with a warning)
    bool wholeNumbers = false;  // values are rounded to integers (halves to even)
    SceneEvent
        onValueChanged;  // invoked by SetValue when the value changes; listeners read value()

    float value() const { return Clamp(value_); }
    // Clamps (and rounds) `v`, stores it and, when that changes the value, invokes onValueChanged.
    // A change made by onValueChanged itself is stored without invoking it again.
    void SetValue(float v);

    void Awake() override;

    static void Describe(Registry& r);

private:
    float Clamp(float v) const;
    void WarnOnReversedRange() const;

    float value_ = 0;  // the scene's "value"; brought into range on Awake
    bool notifying_ = false;
    mutable bool warnedRange_ = false;
};

}  // namespace sg

/*
 * Moves the Light on the same object through a chain of straight-line glides. Start looks up the
 * light, takes its applied intensity as the first starting level and runs one Step at once;
 * FixedUpdate then runs Step on every physics step. Step decides when a glide ends, and the level
 * the light hands back becomes the start of the next one.
 */
#include "horror/LightFlicker.h"

#include <cmath>

namespace sg {

void LightFlicker::Start() {
    _lt = GetComponent<Light>();
    _lastIntensity = _lt->applied().intensity;
    Step(Time::deltaTime());
}

void LightFlicker::FixedUpdate() { Step(Time::deltaTime()); }

void LightFlicker::Step(float dt) {
    Light& light = *_lt;
    _timePassed += dt;
    // A zero glide time would divide to NaN on a zero step: it means "at once".
    float t = AccelerateTime > 0 ? Mathf::Clamp01(_timePassed / AccelerateTime) : 1.0f;
    // With the default 0.15 s, a glide from 0.6 to 1 and steps of 0.02 s, the fourth step gives t
    // = 0.08 / 0.15 = 0.533 and asks for 0.813; the eighth passes 0.15 s, so the clamp lands it on
    // the target.
    float shown = light.SetIntensity(_lastIntensity + t * (_targetIntensity - _lastIntensity));
    if (std::abs(static_cast<double>(shown) - static_cast<double>(_targetIntensity)) >= Tolerance)
        return;
    _lastIntensity = shown;
    _targetIntensity = Random::Range(MinLightIntensity, MaxLightIntensity);
    _timePassed = 0;
}

void LightFlicker::Describe(Registry& r) {
    r.Component<LightFlicker>("LightFlicker")
        .Base<Behaviour>()
        .Doc(
            "Glides the Light on its object between random levels on every physics step "
            "(AccelerateTime seconds per glide; 0 or less: at once).")
        .Field("MinLightIntensity", &LightFlicker::MinLightIntensity, "lowest random target")
        .Field("MaxLightIntensity", &LightFlicker::MaxLightIntensity,
               "highest random target (both ends can be drawn)")
        .Field("AccelerateTime", &LightFlicker::AccelerateTime,
               "seconds to glide from one level to the next")
        .Field("_targetIntensity", &LightFlicker::_targetIntensity, "internal: current target")
        .Names(FieldRole::State)
        .Field("_lastIntensity", &LightFlicker::_lastIntensity,
               "internal: intensity at the start of the current glide")
        .Names(FieldRole::State)
        .Field("_timePassed", &LightFlicker::_timePassed,
               "internal: seconds since the current glide began")
        .Names(FieldRole::State)
        .Field("_lt", &LightFlicker::_lt, "internal: the Light on the same object");
}

}  // namespace sg

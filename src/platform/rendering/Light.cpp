/*
 * Checks the light's writable fields and yields the values in effect. Each field but the type is
 * paired with a CheckedValue that remembers its last good value; applied() runs the fields through
 * these, and SetIntensity uses the same check to correct its field on the spot.
 */
#include "platform/rendering/Light.h"

#include <cstring>

#include "platform/core/GameObject.h"

namespace sg {

namespace {
bool NonNegative(float v) { return IsFinite(v) && v >= 0; }
}  // namespace

// Const for callers, yet it updates the mutable CheckedValue members. The messages are passed as
// lambdas, so the object path and the numbers are formatted only if a message is asked for.
LightValues Light::applied() const {
    auto who = [this] { return "Light on '" + gameObject().Path() + "': "; };
    auto number = [&](const char* field, float value, const CheckedValue<float>& check,
                      const char* rule) {
        return who() + field + " " + FormatNumber(value) + " is not " + rule + "; keeping " +
               FormatNumber(check.applied);
    };
    LightValues v;
    v.color = color_.Take(color, IsLightColor(color), [&] {
        return who() + "color " + FormatColor(color) +
               " is not a light colour (finite, no negative channel); keeping " +
               FormatColor(color_.applied);
    });
    v.intensity = intensity_.Take(intensity, NonNegative(intensity), [&] {
        return number("intensity", intensity, intensity_, "0 or more");
    });
    v.bounceIntensity = bounceIntensity_.Take(bounceIntensity, NonNegative(bounceIntensity), [&] {
        return number("bounceIntensity", bounceIntensity, bounceIntensity_, "0 or more");
    });
    // Both ends are allowed: 0 and 1 pass, 1.2 is rejected. NaN fails in NonNegative.
    v.shadowStrength = shadowStrength_.Take(
        shadowStrength, NonNegative(shadowStrength) && shadowStrength <= 1,
        [&] { return number("shadowStrength", shadowStrength, shadowStrength_, "from 0 to 1"); });
    v.range = range_.Take(range, NonNegative(range),
                          [&] { return number("range", range, range_, "0 or more"); });
    v.spotAngle = spotAngle_.Take(
        spotAngle, IsFinite(spotAngle) && spotAngle > 0 && spotAngle < 180,
        [&] { return number("spotAngle", spotAngle, spotAngle_, "between 0 and 180 degrees"); });
    return v;
}

// With 2 in effect, SetIntensity(-1) stores -1, applied() rejects it, and both the field and the
// result become 2.
float Light::SetIntensity(float value) {
    // The bad value just reported again (an effect holding a bad level every step) warns once.
    bool repeated =
        intensity_.hasBad && std::memcmp(&value, &intensity_.lastBad, sizeof value) == 0;
    // The comparison above is by bytes because NaN never equals itself with ==, so a repeated NaN
    // would not be recognised. The rejected value is not even stored here.
    if (repeated) return intensity = intensity_.applied;
    intensity = value;
    return intensity = applied().intensity;
}

}  // namespace sg

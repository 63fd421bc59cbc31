#pragma once
// Lights. The fields are plain values that behaviours write; what takes effect (and what the
// dump shows) is applied(): a nonsense value is reported once and the last good one stays.
#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/rendering/CheckedValue.h"

namespace sg {

enum class LightType { Spot = 0, Directional = 1, Point = 2, Area = 3 };

struct LightValues {
    Color color = Color::white;
    float intensity = 1;        // 0 or more
    float bounceIntensity = 1;  // 0 or more
    float shadowStrength = 1;   // 0..1
    float range = 10;           // world units, 0 or more (spot and point)
    float spotAngle = 30;       // degrees, above 0 and below 180
};

class Light : public Behaviour {
public:
    LightType type = LightType::Point;
    Color color = Color::white;
    float intensity = 1;
    float bounceIntensity = 1;
    float shadowStrength = 1;
    float range = 10;
    float spotAngle = 30;

    // The values in effect after checking the fields.
    LightValues applied() const;

    // Writes `intensity` and applies it at once, returning the intensity in effect. A rejected
    // value (negative, NaN) is reported and the field goes back to the applied one, so that
    // reading `intensity` afterwards gives what the light really shows.
    float SetIntensity(float value);

    void OnEnable() override { applied(); }

private:
    mutable CheckedValue<Color> color_{Color::white};
    mutable CheckedValue<float> intensity_{1};
    mutable CheckedValue<float> bounceIntensity_{1};
    mutable CheckedValue<float> shadowStrength_{1};
    mutable CheckedValue<float> range_{10};
    mutable CheckedValue<float> spotAngle_{30};
};

}  // namespace sg

#pragma once
// A flickering light: on every physics step the intensity glides from its last level toward a
// random target in MinLightIntensity..MaxLightIntensity over AccelerateTime seconds; on reaching
// it (within Tolerance, read back from the light) it draws the next target. The first target is
// 1. An AccelerateTime of 0 or less completes each glide at once.
#include "platform/core/Behaviour.h"
#include "platform/rendering/Light.h"

namespace sg {

class LightFlicker : public Behaviour {
public:
    float MinLightIntensity = 0.6f;
    float MaxLightIntensity = 1.0f;
    float AccelerateTime = 0.15f;  // seconds per glide
    float _targetIntensity = 1.0f;
    float _lastIntensity = 1.0f;
    float _timePassed = 0;
    Ref<Light> _lt;

    static constexpr double Tolerance = 0.0001;

    void Start() override;
    void FixedUpdate() override;

    static void Describe(Registry& r);

private:
    void Step(float dt);
};

}  // namespace sg

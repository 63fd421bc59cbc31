#pragma once
// Flames: short cycles of random wobble, one step per frame, started before the first frame and
// never restarted (deactivation ends them for good).
//   LightAnimationSimple    moves the light within _radius of where it started and scales its
//                           intensity by 1 ± _randomIntensity
//   LightAnimationAdvanced  only dims the light, by up to _randomIntensity, and drives the
//                           "_EmissionColor" of the glowing meshes in EmissiveObjects with the
//                           gamma-encoded intensity
// A cycle lasts 1/_speed seconds plus one frame and ends close to (not exactly on) its target;
// the next one starts from where the light is.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/rendering/Light.h"
#include "platform/rendering/Renderer.h"

namespace sg {

class LightAnimationSimple : public Behaviour {
public:
    Ref<Transform> _transform;
    Ref<Light> LightIntensity;
    float StartIntensity = 0;
    float _radius = 0.1f;           // world units
    float _speed = 5.0f;            // cycles per second, before the extra frame
    float _randomIntensity = 0.2f;  // relative spread, 0..1

    void Awake() override;
    void Start() override;

    static void Describe(Registry& r);

private:
    Routine Animate();
};

class LightAnimationAdvanced : public Behaviour {
public:
    static constexpr const char* kEmissionColor = "_EmissionColor";

    Ref<Light> LightIntensity;
    float StartIntensity = 0;
    float _speed = 5.0f;            // cycles per second, before the extra frame
    float _randomIntensity = 0.2f;  // absolute dip in intensity units, 0..10
    float intensityMultiplier = 1.0f;
    std::vector<Ref<MeshRenderer>> EmissiveObjects;
    Color startColor;
    bool objectsAdded = true;

    void Awake() override;
    void Start() override;

    static void Describe(Registry& r);

private:
    Routine Animate();
    void Show(float intensity);
};

}  // namespace sg

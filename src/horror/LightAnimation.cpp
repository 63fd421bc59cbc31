/*
 * Two flame behaviours of the same shape: Awake caches the Light beside it, Start launches an
 * endless Animate coroutine, and each cycle moves linearly from the current value toward a new
 * random target. LightAnimationSimple drives position and intensity. LightAnimationAdvanced drives
 * intensity and, through Show, the emissive colour of its meshes. Targets are based on values
 * captured at the start, so the cycles do not drift.
 */
#include "horror/LightAnimation.h"

#include "platform/rendering/ColorSpace.h"

namespace sg {

void LightAnimationSimple::Awake() {
    _transform = &transform();
    LightIntensity = GetComponent<Light>();
}

void LightAnimationSimple::Start() { StartCoroutine(Animate()); }

Routine LightAnimationSimple::Animate() {
    // Captured once, before the loop: drawing targets around the current position instead would
    // let the light wander beyond _radius over time.
    Vector3 start = _transform->position();
    StartIntensity = LightIntensity->applied().intensity;
    for (;;) {
        Vector3 toPosition = start + Random::insideUnitSphere() * _radius;
        Vector3 fromPosition = _transform->position();
        float fromIntensity = LightIntensity->applied().intensity;
        // For example, a StartIntensity of 2 and a _randomIntensity of 0.25 give a target between
        // 1.5 and 2.5.
        float toIntensity =
            StartIntensity * Random::Range(1 - _randomIntensity, 1 + _randomIntensity);
        // With _speed 2 and frames of 0.125 s, tau takes the values 0, 0.25, 0.5 and 0.75, so the
        // last write is three quarters of the way. The next cycle begins from the values actually
        // reached, which avoids a jump. While _speed or the frame time is 0, tau stands still and
        // the light holds.
        for (float tau = 0; tau < 1;) {
            float k = Mathf::Clamp01(tau);
            _transform->SetPosition(fromPosition + (toPosition - fromPosition) * k);
            LightIntensity->SetIntensity(fromIntensity + (toIntensity - fromIntensity) * k);
            tau += Time::deltaTime() * _speed;
            co_await NextFrame();
        }
        // The step loop has already waited after its last write, so this holds the light one frame
        // longer: four steps make a cycle of five frames.
        co_await NextFrame();
    }
}

// objectsAdded is decided here once, so a list that is empty now stays undriven even if entries
// are added later.
void LightAnimationAdvanced::Awake() {
    LightIntensity = GetComponent<Light>();
    objectsAdded = !EmissiveObjects.empty();
    if (!objectsAdded) return;
    // An unset entry is passed over: the colour comes from the first renderer that is set.
    for (const Ref<MeshRenderer>& r : EmissiveObjects) {
        if (MeshRenderer* renderer = r.Get()) {
            // material() gives the renderer its own copy, so other meshes that share the asset
            // keep their colour.
            startColor = renderer->material().GetColor(kEmissionColor);
            return;
        }
    }
}

void LightAnimationAdvanced::Start() { StartCoroutine(Animate()); }

// Sets the light and the glow from one value, so the meshes follow the flame within the same
// frame. The light is updated even when there are no emissive objects.
void LightAnimationAdvanced::Show(float v) {
    LightIntensity->SetIntensity(v);
    // With v at 2 and intensityMultiplier at 0.5 the product is 1, which gamma conversion leaves
    // at 1, so the meshes show startColor itself.
    float g = LinearToGammaSpace(v * intensityMultiplier);
    if (!objectsAdded) return;
    // Scales the stored startColor, not the material's present colour; otherwise the factors would
    // multiply up frame after frame.
    Color glow = startColor * g;
    for (const Ref<MeshRenderer>& r : EmissiveObjects)
        if (MeshRenderer* renderer = r.Get()) renderer->material().SetColor(kEmissionColor, glow);
}

Routine LightAnimationAdvanced::Animate() {
    StartIntensity = LightIntensity->applied().intensity;
    for (;;) {
        // Read back from the light so that the cycle continues from the last value shown. With
        // StartIntensity 3 and _randomIntensity 1, the target below lies between 2 and 3, so a
        // cycle may brighten again but not aim above the start.
        float from = LightIntensity->applied().intensity;
        // The flame only dims; the dip is in intensity units, not relative.
        float to = StartIntensity - Random::Range(0.0f, _randomIntensity);
        for (float tau = 0; tau < 1;) {
            Show(from + (to - from) * Mathf::Clamp01(tau));
            tau += Time::deltaTime() * _speed;
            co_await NextFrame();
        }
        // Adds a frame of rest at the last value between two cycles.
        co_await NextFrame();
    }
}

void LightAnimationSimple::Describe(Registry& r) {
    r.Component<LightAnimationSimple>("LightAnimationSimple")
        .Base<Behaviour>()
        .Doc(
            "A flame that moves slightly and flickers: cycles of 1/_speed s (plus a frame) toward "
            "a random point within _radius of the start and an intensity of start x (1 ± "
            "_randomIntensity).")
        .Field("_transform", &LightAnimationSimple::_transform, "internal: own transform")
        .Field("LightIntensity", &LightAnimationSimple::LightIntensity,
               "internal: the Light on the same object")
        .Field("StartIntensity", &LightAnimationSimple::StartIntensity,
               "internal: intensity when the animation starts")
        .Field("_radius", &LightAnimationSimple::_radius, "world units the light may stray")
        .Field("_speed", &LightAnimationSimple::_speed, "cycles per second, before the extra frame")
        .Field("_randomIntensity", &LightAnimationSimple::_randomIntensity,
               "relative spread of the intensity, 0..1");
}

void LightAnimationAdvanced::Describe(Registry& r) {
    r.Component<LightAnimationAdvanced>("LightAnimationAdvanced")
        .Base<Behaviour>()
        .Doc(
            "A flame that dims by up to _randomIntensity in cycles of 1/_speed s (plus a frame) "
            "and "
            "sets \"_EmissionColor\" of every EmissiveObjects renderer's own material to the "
            "first one's colour x gamma(intensity x intensityMultiplier), alpha included. Unset "
            "entries are skipped.")
        .Field("LightIntensity", &LightAnimationAdvanced::LightIntensity,
               "internal: the Light on the same object")
        .Field("StartIntensity", &LightAnimationAdvanced::StartIntensity,
               "internal: intensity when the animation starts")
        .Field("_speed", &LightAnimationAdvanced::_speed,
               "cycles per second, before the extra frame")
        .Field("_randomIntensity", &LightAnimationAdvanced::_randomIntensity,
               "largest dip, intensity units, 0..10")
        .Field("intensityMultiplier", &LightAnimationAdvanced::intensityMultiplier,
               "scales the intensity before it reaches the emissive colour")
        .Field("EmissiveObjects", &LightAnimationAdvanced::EmissiveObjects,
               "glowing meshes; keep it short: each is written every frame")
        .Field("startColor", &LightAnimationAdvanced::startColor,
               "internal: the first renderer's emission colour when created")
        .Field("objectsAdded", &LightAnimationAdvanced::objectsAdded,
               "internal: EmissiveObjects had entries when created");
}

}  // namespace sg

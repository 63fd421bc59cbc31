/*
 * Shifts the height of its transform by a random offset each frame for a set time. Shake starts
 * the ShakeFor coroutine, which raises onShaking, waits and lowers it; LateUpdate acts only in
 * between.
 */
#include "events/ShakeScreen.h"

#include "platform/core/Behaviour.h"

namespace sg {

void ShakeScreen::Describe(Registry& r) {
    r.Component<ShakeScreen>("ShakeScreen")
        .Base<Behaviour>()
        .Doc("Shakes the main camera; added and started by the ScreenShake step.")
        .Field("onShaking", &ShakeScreen::onShaking, "state: a shake runs")
        .Names(FieldRole::State)
        .Field("shakeValue", &ShakeScreen::shakeValue, "the last offset")
        .Names(FieldRole::State)
        .Field("shakingv", &ShakeScreen::shakingv, "the current strength")
        .Names(FieldRole::State);
}

void ShakeScreen::Shake(float val, float dur) {
    // With two coroutines at once, the first to end would clear the flag and strength of the
    // other.
    if (onShaking) return;
    StartCoroutine(ShakeFor(val, dur));
}

Routine ShakeScreen::ShakeFor(float val, float dur) {
    onShaking = true;
    shakingv = val;
    co_await Seconds(dur);
    shakingv = 0;
    onShaking = false;
}

void ShakeScreen::LateUpdate() {
    if (!onShaking) return;
    // A strength of 1 gives offsets from -0.2 to 0.2 world units.
    shakeValue = Random::Range(-shakingv, shakingv) * 0.2f;
    Vector3 p = transform().position();
    p.y += shakeValue;
    transform().SetPosition(p);
}

}  // namespace sg

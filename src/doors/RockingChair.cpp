/*
 * Sways a chair with one coroutine and brings it to rest with another. Rock advances the phase in
 * time and turns it into a roll each frame; Ease leaves the phase alone and fades the roll it
 * finds there. Both write the pose, so Rock is stopped before Ease starts. isRocking stays true
 * until the chair is at rest.
 */
#include "doors/RockingChair.h"

#include <algorithm>
#include <cmath>

namespace sg {

void RockingChair::SetPose(float yaw, float roll) {
    transform().SetRotation(Quaternion::Euler(0, yaw, roll));
}

void RockingChair::StartRocking() {
    if (isRocking) return;
    // Set before the coroutine starts, because Rock tests it first and would end at once on false.
    isRocking = true;
    currentYAngle = startYAngle;
    rocking_ = StartCoroutine(Rock());
}

Routine RockingChair::Rock() {
    while (isRocking) {
        // Adding up the phase, rather than reading the clock, lets a restart go on from the same
        // point. At rockSpeed 1 a full swing takes about 6.28 seconds.
        time += Time::deltaTime() * rockSpeed;
        SetPose(currentYAngle, rockAngle * std::sin(time));
        co_await NextFrame();
    }
}

void RockingChair::StopRocking() {
    if (!isRocking) return;
    isRocking = false;
    StopCoroutine(rocking_);
    // An easing in progress would otherwise end a later rocking when its time is up.
    StopCoroutine(easing_);
    SetPose(stopYAngle, 0);
}

void RockingChair::StopRockingSmoothly(float duration) {
    if (!isRocking) return;
    // isRocking is still true during the easing, so Rock would not end by itself and would
    // overwrite the eased roll.
    StopCoroutine(rocking_);
    StopCoroutine(easing_);
    easing_ = StartCoroutine(Ease(duration));
}

Routine RockingChair::Ease(float duration) {
    const double start = Time::timeAsDouble();
    const float startRoll = std::sin(time) * rockAngle;
    for (;;) {
        float elapsed = static_cast<float>(Time::timeAsDouble() - start);
        // Tested before the division below: a duration of 0 leaves here on the first pass and goes
        // straight to rest.
        if (elapsed >= duration) break;
        // The roll falls linearly: from 12 degrees over 2 seconds it is 6 after one second.
        SetPose(currentYAngle,
                startRoll + (0 - startRoll) * std::clamp(elapsed / duration, 0.0f, 1.0f));
        co_await NextFrame();
    }
    SetPose(stopYAngle, 0);
    isRocking = false;
}

void RockingChair::Describe(Registry& r) {
    r.Component<RockingChair>("RockingChair")
        .Base<Behaviour>()
        .Doc(
            "Sways the chair's roll by rockAngle x sin(phase) at yaw startYAngle once "
            "StartRocking is called; StopRocking puts it at rest (yaw stopYAngle) at once, "
            "StopRockingSmoothly(seconds) eases the roll to 0 first. Starting again continues "
            "the sine where it stopped; while it eases, StartRocking is ignored.")
        .Field("rockAngle", &RockingChair::rockAngle, "degrees of roll amplitude")
        .Field("rockSpeed", &RockingChair::rockSpeed, "radians of the sine per second")
        .Field("time", &RockingChair::time, "run time: the phase of the sine")
        .Names(FieldRole::State)
        .Field("isRocking", &RockingChair::isRocking, "run time: rocking or easing to rest")
        .Names(FieldRole::State)
        .Field("startYAngle", &RockingChair::startYAngle, "yaw while rocking, degrees")
        .Field("stopYAngle", &RockingChair::stopYAngle, "yaw at rest, degrees")
        .Field("currentYAngle", &RockingChair::currentYAngle, "run time: yaw in use")
        .Names(FieldRole::State)
        .Op("StartRocking", &RockingChair::StartRocking)
        .Op("StopRocking", &RockingChair::StopRocking)
        .Op("StopRockingSmoothly", &RockingChair::StopRockingSmoothly);
}

}  // namespace sg

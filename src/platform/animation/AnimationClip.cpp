/*
 * Turns a running clip time into a pose. WrapTime folds the time into the clip's length, and
 * SampleInto reads both key tracks at the folded time and writes them to a transform. SampleInto
 * does not wrap, so the caller has to do that first; beyond the keys, the first or last value
 * holds.
 */
#include "platform/animation/AnimationClip.h"

#include <cmath>

#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"

namespace sg {

// keys must not be empty, since front() and back() need an element; SampleInto tests for that.
Vector3 SampleKeys(const std::vector<Keyframe3>& keys, float time) {
    if (time <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        const Keyframe3& a = keys[i - 1];
        const Keyframe3& b = keys[i];
        // Stops at the first key later than time. For keys at 1 and 3 and a time of 1.5, the
        // fraction is 0.5 / 2 = 0.25.
        if (time >= b.time) continue;
        float span = b.time - a.time;
        // Keys out of order or on the same time: take the earlier one rather than divide by zero.
        if (!(span > 0)) return a.value;
        return Vector3::LerpUnclamped(a.value, b.value, (time - a.time) / span);
    }
    return keys.back().value;
}

float WrapTime(double time, float length, WrapMode mode) {
    // Guards the fmod calls below, which would give NaN for a zero length.
    if (!(length > 0)) return 0;
    double l = length;
    switch (mode) {
        case WrapMode::Loop: {
            double t = std::fmod(time, l);
            // fmod keeps the sign of the time, as in backward play: -0.5 in a 2 s clip becomes
            // 1.5.
            if (t < 0) t += l;
            return static_cast<float>(t);
        }
        case WrapMode::PingPong: {
            // One period is there and back: in a 2 s clip, time 3 is on the way back and gives 4 -
            // 3 = 1.
            double t = std::fmod(time, 2 * l);
            if (t < 0) t += 2 * l;
            return static_cast<float>(t <= l ? t : 2 * l - t);
        }
        // Default, Once and ClampForever all clamp to the range from 0 to length.
        default:
            return static_cast<float>(time < 0 ? 0 : (time > l ? l : time));
    }
}

void AnimationClip::SampleInto(Transform& target, float time) const {
    // An empty track leaves its part of the placement alone. Angles are interpolated as plain
    // numbers, so keys of 350 and 10 degrees turn back through 180, not across 0.
    if (!positionKeys.empty()) target.SetLocalPosition(SampleKeys(positionKeys, time));
    if (!rotationKeys.empty()) target.SetLocalEulerAngles(SampleKeys(rotationKeys, time));
}

void AnimationClip::Describe(Registry& r) {
    r.Enum<WrapMode>("WrapMode", {{"Default", WrapMode::Default},
                                  {"Once", WrapMode::Once},
                                  {"Loop", WrapMode::Loop},
                                  {"PingPong", WrapMode::PingPong},
                                  {"ClampForever", WrapMode::ClampForever}});
    r.Record<Keyframe3>("Keyframe3")
        .Doc("One key of a vector track.")
        .Field("time", &Keyframe3::time, "seconds from the clip's start")
        .Field("value", &Keyframe3::value, "the vector at that time");
    r.AssetType<AnimationClip>("AnimationClip")
        .Doc("Keyframed motion of an object's local placement; keys are interpolated linearly.")
        .Field("length", &AnimationClip::length, "seconds; a clip without a length cannot play")
        .Field(
            "wrapMode", &AnimationClip::wrapMode,
            "Once (default: stops at its end), Loop, PingPong, ClampForever (holds the last pose)")
        .Field("legacy", &AnimationClip::legacy, "playable by an Animation component")
        .Field("positionKeys", &AnimationClip::positionKeys, "local position keys")
        .Field("rotationKeys", &AnimationClip::rotationKeys, "local Euler angle keys in degrees");
}

}  // namespace sg

#pragma once
// A float curve through keyframes, evaluated the way authoring tools draw it: cubic Hermite
// segments between neighbouring keys with each key's out- and in-tangent, the end values held
// outside the keys, and a segment with an infinite tangent held flat (a step).
//
// Scene form: { "keys": [ { "time": -90, "value": 1 }, { "time": 90, "value": 0,
//                           "inTangent": 0, "outTangent": 0 } ] }   (keys in time order)
#include <vector>

namespace sg {

class Registry;

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key (value per unit of time)
    float outTangent = 0;  // slope leaving the key

    Keyframe() = default;
    Keyframe(float t, float v, float in = 0, float out = 0)
        : time(t), value(v), inTangent(in), outTangent(out) {}
};

struct AnimationCurve {
    std::vector<Keyframe> keys;

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> k) : keys(std::move(k)) {}

    // 0 for a curve without keys; the first (last) value before (after) the keys.
    float Evaluate(float time) const;

    static void Describe(Registry& r);
};

}  // namespace sg

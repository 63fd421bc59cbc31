/*
 * Evaluates a keyframed float curve and registers its types. Evaluate holds the end values outside
 * the keys and blends the two surrounding keys with cubic Hermite weights between them.
 */
#include "combat/AnimationCurve.h"

#include <cmath>

#include "platform/core/Behaviour.h"

namespace sg {

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (!(time > keys.front().time)) return keys.front().value;  // NaN reads the first value
    if (time >= keys.back().time) return keys.back().value;
    // A single key has been answered by the two returns above, so keys[1] exists here.
    size_t i = 1;
    while (i + 1 < keys.size() && keys[i].time <= time) ++i;
    const Keyframe& a = keys[i - 1];
    const Keyframe& b = keys[i];
    float span = b.time - a.time;
    if (!(span > 0)) return b.value;  // keys out of order or at the same time
    // The value holds until b's time, where the search above moves on to the next segment.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    float s = (time - a.time) / span;
    float s2 = s * s, s3 = s2 * s;
    // With flat tangents, keys (0, 0) and (2, 10) at time 0.5 give s = 0.25 and h01 = 0.15625, so
    // the result is 1.5625.
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

void AnimationCurve::Describe(Registry& r) {
    r.Record<Keyframe>("Keyframe")
        .Doc("One key of an AnimationCurve.")
        .Field("time", &Keyframe::time, "where the key sits on the curve's axis")
        .Field("value", &Keyframe::value, "the curve's value at the key")
        .Field("inTangent", &Keyframe::inTangent,
               "slope arriving at the key; infinite makes a step")
        .Field("outTangent", &Keyframe::outTangent, "slope leaving the key; infinite makes a step");
    r.Record<AnimationCurve>("AnimationCurve")
        .Doc(
            "A float curve: cubic Hermite segments between keys (in time order), the end values "
            "held outside them.")
        .Field("keys", &AnimationCurve::keys, "Keyframe records in time order");
}

}  // namespace sg

#pragma once
// A clip of keyframed motion on the local placement of its object. Legacy Animation components
// play clips directly; an Animator state may name one as its motion.
#include <vector>

#include "platform/core/Asset.h"
#include "platform/math/Math.h"

namespace sg {

class Registry;
class Transform;

// One key of a 3-vector track: local position, or local Euler angles in degrees.
struct Keyframe3 {
    float time = 0;  // seconds from the clip's start
    Vector3 value;
};

// What a clip does at its end. Default behaves as Once.
enum class WrapMode { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

class AnimationClip : public Asset {
public:
    // Its fields and operations, as scene files and the schema know them.
    static void Describe(Registry& r);

    float length = 1;  // seconds; a clip with length <= 0 cannot play
    WrapMode wrapMode = WrapMode::Once;
    bool legacy = true;                   // playable by an Animation component
    std::vector<Keyframe3> positionKeys;  // local position; empty leaves the position alone
    std::vector<Keyframe3> rotationKeys;  // local Euler angles; empty leaves the rotation alone

    bool loop() const { return wrapMode == WrapMode::Loop || wrapMode == WrapMode::PingPong; }
    bool hasKeys() const { return !positionKeys.empty() || !rotationKeys.empty(); }

    // Sets the local placement of `target` to the clip's pose at `time` (clamped to the keys).
    void SampleInto(Transform& target, float time) const;
};

// Linear interpolation between the keys around `time`; before the first key the first value,
// after the last the last value. `keys` must not be empty.
Vector3 SampleKeys(const std::vector<Keyframe3>& keys, float time);

// The time within one pass of a clip of `length`, for the given wrap mode (Once, Default and
// ClampForever clamp to [0, length]).
float WrapTime(double time, float length, WrapMode mode);

}  // namespace sg

#pragma once
// Legacy animation: an object plays its clips by name. Each clip has a state (time, speed,
// layer, wrap mode); playing a clip stops the others of its layer. Clips with keyframes set
// the object's local position and rotation while they play. Advanced by the AnimationSystem
// after Update, in scaled time.
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/core/Component.h"

namespace sg {

class Registry;

enum class QueueMode { CompleteOthers = 0, PlayNow = 2 };

class AnimationState {
public:
    std::string name;  // the clip's name
    float time = 0;    // seconds into the clip; keeps growing while a looping clip repeats
    float speed = 1;
    float length = 0;  // the clip's length
    int layer = 0;     // playing a clip stops the others of its layer; higher layers pose last
    WrapMode wrapMode = WrapMode::Default;  // from the clip; Default acts as Once
    bool enabled = false;                   // playing
    float weight = 0;
    AssetRef<AnimationClip> clip;

    float normalizedTime() const { return length > 0 ? time / length : 0.0f; }

private:
    friend class Animation;
    double exact_ = 0;  // `time` without float drift; resynced when someone writes `time`
};

class Animation : public Behaviour {
public:
    // Its fields and operations, as scene files and the schema know them.
    static void Describe(Registry& r);

    AssetRef<AnimationClip> clip;                // the default clip
    std::vector<AssetRef<AnimationClip>> clips;  // every clip it can play (the default joins them)
    bool playAutomatically = true;               // play the default clip when enabled

    // Play the default clip / the named clip. A clip already playing goes on where it is.
    // False (with a warning) for an unknown clip or one that cannot play.
    bool Play();
    bool Play(const std::string& name);
    // Stopping rewinds; the object keeps the pose it has.
    void Stop();
    void Stop(const std::string& name);
    // No blending here: the clip plays at once.
    void CrossFade(const std::string& name, float fadeLength = 0.3f);
    // CompleteOthers starts the clip from its beginning once nothing else plays; PlayNow starts
    // it from its beginning at once, stopping the others of its layer.
    AnimationState* PlayQueued(const std::string& name, QueueMode mode = QueueMode::CompleteOthers);

    bool isPlaying() const;
    bool IsPlaying(const std::string& name) const;
    AnimationState* GetState(const std::string& name);
    int GetClipCount() const;

    // Operations for scene events: "" plays the default clip.
    void PlayClip(const std::string& name);

    void Advance(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationSystem;
    void Warn(const std::string& message) const;
    void SyncStates() const;
    AnimationState* Find(const std::string& name) const;
    bool CanPlay(AnimationState& s) const;
    void Begin(AnimationState& s, bool rewind);
    void StopLayer(int layer, const AnimationState* except);
    static void Rewind(AnimationState& s);

    mutable std::vector<std::unique_ptr<AnimationState>> states_;
    std::vector<AnimationState*> queue_;  // waiting for every other clip to end
};

}  // namespace sg

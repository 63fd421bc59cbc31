#pragma once
// Audio sources. Headless, a source keeps its play position: it advances in scaled game time
// times the pitch (AudioSystem, after Update) and a clip that is not looping ends at its length.
// Every start of a sound goes to the transcript (kind "sound") and the dump.
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace sg {

class AudioSystem;

class AudioSource : public Behaviour {
public:
    AssetRef<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = true;  // plays `clip` whenever the source is enabled
    bool mute = false;        // still plays (and ends) silently
    float volume = 1;         // 0..1
    float pitch = 1;          // playback speed, 0 or more
    float spatialBlend = 0;   // 0 flat, 1 positional
    AssetRef<AudioMixerGroup> outputAudioMixerGroup;

    // Plays `clip` from the start (restarting it when it plays already). A disabled source, no
    // clip or a clip without a length: a warning and nothing changes.
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    // Plays `oneShot` over whatever the source plays, without touching the clip or its position.
    void PlayOneShot(AssetRef<AudioClip> oneShot, float volumeScale = 1);

    // The clip plays (one-shots do not count) and is not paused.
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    int oneShotsPlaying() const { return static_cast<int>(oneShots_.size()); }
    // Seconds into the clip.
    float time() const { return static_cast<float>(time_); }
    // Clamped to the clip's length.
    void SetTime(float seconds);

    // Plays `clip` once at `position` through a temporary object named "One shot audio" that is
    // removed when the clip ends.
    static void PlayClipAtPoint(AssetRef<AudioClip> clip, const Vector3& position,
                                float volume = 1);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    struct OneShot {
        AssetRef<AudioClip> clip;
        double time = 0;
        float volumeScale = 1;
        long long startFrame = 0;
    };

    bool CanStart(const AudioClip* c, const char* what) const;
    void Begin(bool announce);
    // Moves the play position on by `dt` seconds; false once nothing plays any more.
    bool Advance(float dt, long long frame);
    float EffectivePitch();
    std::string Who() const;

    bool playing_ = false;
    bool paused_ = false;
    bool tracked_ = false;    // listed in the AudioSystem as sounding
    bool temporary_ = false;  // a PlayClipAtPoint object, removed when done
    double time_ = 0;
    long long startFrame_ = 0;
    std::vector<OneShot> oneShots_;
    float goodPitch_ = 1;
    bool pitchWarned_ = false;
};

}  // namespace sg

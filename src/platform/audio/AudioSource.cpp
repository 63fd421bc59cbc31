/*
 * Keeps the play state of a source: one position for its clip and one for each one-shot. Play,
 * PlayOneShot and PlayClipAtPoint check the clip, set up a position and hand the source to
 * AudioSystem through Track; the system then calls Advance after updates until it returns false.
 * The clip and the one-shots share one pause flag and one pitch. Stop only clears the state here,
 * and the source leaves the system's list at the next Advance.
 */
#include "platform/audio/AudioSource.h"

#include <cmath>
#include <cstdio>

#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace sg {

namespace {
// Frame steps do not add up exactly in binary; a sound due to end within this is over.
constexpr double kEndTolerance = 1e-6;
}  // namespace

std::string AudioSource::Who() const { return "AudioSource on '" + gameObject().Path() + "'"; }

bool AudioSource::CanStart(const AudioClip* c, const char* what) const {
    if (!isActiveAndEnabled()) {
        Debug::LogWarning(Who() + ": " + what +
                          " on a disabled source or an inactive object does nothing");
        return false;
    }
    if (!c) {
        Debug::LogWarning(Who() + ": " + what + " without a clip does nothing");
        return false;
    }
    // Written as a negated comparison so that a NaN length is refused along with zero and negative
    // ones.
    if (!(c->playLength() > 0)) {
        Debug::LogWarning(Who() + ": clip '" + c->name + "' has no length; " + what +
                          " does nothing");
        return false;
    }
    return true;
}

void AudioSource::Play() {
    if (!CanStart(clip.get(), "Play")) return;
    Begin(true);
}

// The caller must have checked the clip, which is dereferenced when `announce` is set. Running
// one-shots are kept, and clearing the pause flag resumes them too. Track ignores a source already
// listed, so a restart adds no second entry.
void AudioSource::Begin(bool announce) {
    World& w = gameObject().world();
    playing_ = true;
    paused_ = false;
    time_ = 0;
    startFrame_ = w.time().frameCount;
    AudioSystem& audio = w.Service<AudioSystem>();
    audio.Track(*this);
    if (announce) audio.RecordStart(*clip, this, transform().position());
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0;
    oneShots_.clear();
}

// An idle source ignores Pause. Otherwise the flag would linger and hold back a later one-shot,
// because PlayOneShot, unlike Begin, does not clear it.
void AudioSource::Pause() {
    if (playing_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(AssetRef<AudioClip> oneShot, float volumeScale) {
    if (!CanStart(oneShot.get(), "PlayOneShot")) return;
    World& w = gameObject().world();
    oneShots_.push_back({oneShot, 0, volumeScale, w.time().frameCount});
    AudioSystem& audio = w.Service<AudioSystem>();
    audio.Track(*this);
    audio.RecordStart(*oneShot, this, transform().position());
}

void AudioSource::SetTime(float seconds) {
    float len = clip ? clip->playLength() : 0;
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    time_ = seconds > len ? len : seconds;
}

void AudioSource::PlayClipAtPoint(AssetRef<AudioClip> c, const Vector3& position, float volume) {
    if (!c) {
        Debug::LogWarning("AudioSource.PlayClipAtPoint without a clip does nothing");
        return;
    }
    if (!(c->playLength() > 0)) {
        Debug::LogWarning("AudioSource.PlayClipAtPoint: clip '" + c->name +
                          "' has no length; nothing is played");
        return;
    }
    World& w = World::Current();
    GameObject& go = w.CreateGameObject("One shot audio");
    go.transform().SetPosition(position);
    AudioSource& s = go.AddComponent<AudioSource>();
    // Turned off before the clip is set, so that OnEnable cannot start the clip through Play and
    // record it a second time.
    s.playOnAwake = false;
    s.clip = std::move(c);
    s.volume = volume;
    s.spatialBlend = 1;
    s.temporary_ = true;
    s.Begin(false);
    w.Service<AudioSystem>().RecordStart(*s.clip, nullptr, position);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

// Falls back to the last valid pitch and warns once per run of bad values: after 2, a pitch of -1
// warns and still gives 2; the next valid value arms the warning again.
float AudioSource::EffectivePitch() {
    if (std::isfinite(pitch) && pitch >= 0) {
        goodPitch_ = pitch;
        pitchWarned_ = false;
    } else if (!pitchWarned_) {
        pitchWarned_ = true;
        char buf[64];
        std::snprintf(buf, sizeof buf, "%g is not 0 or more; keeping %g",
                      static_cast<double>(pitch), static_cast<double>(goodPitch_));
        Debug::LogWarning(Who() + ": pitch " + buf);
    }
    return goodPitch_;
}

bool AudioSource::Advance(float dt, long long frame) {
    // A paused source keeps its positions but still reports true, so it stays tracked and resumes
    // after UnPause.
    if (paused_) return playing_ || !oneShots_.empty();
    double step = static_cast<double>(dt) * EffectivePitch();
    // A sound started during this frame starts counting next frame: this frame's time step
    // had passed before it began.
    if (playing_ && startFrame_ != frame) {
        double len = clip ? clip->playLength() : 0;
        time_ += step;
        if (!(len > 0)) {
            playing_ = false;
            time_ = 0;
        } else if (time_ + kEndTolerance >= len) {
            if (loop) {
                // The overshoot carries into the next round: a 2 s clip at 1.9 s with a 0.3 s step
                // goes on at 0.2 s. A time just short of the end comes through fmod unchanged, so
                // the next line sets it to 0.
                time_ = std::fmod(time_, len);
                if (len - time_ <= kEndTolerance) time_ = 0;
            } else {
                playing_ = false;
                time_ = 0;
            }
        }
    }
    // Drops finished one-shots in place, keeping the order of the rest.
    size_t out = 0;
    for (size_t i = 0; i < oneShots_.size(); ++i) {
        OneShot& s = oneShots_[i];
        if (s.startFrame != frame) s.time += step;
        if (s.time + kEndTolerance >= s.clip->playLength()) continue;
        if (out != i) oneShots_[out] = std::move(s);
        ++out;
    }
    oneShots_.resize(out);
    return playing_ || !oneShots_.empty();
}

}  // namespace sg

/*
 * Plays clips by name on one object, each through a state that holds its time and settings. The
 * play calls look the state up, check it, stop the rest of its layer and enable it, or put it in
 * the queue. Advance then moves the enabled states on, poses the transform, ends finished clips
 * and starts queued ones. Nothing here removes a state once made, so the raw pointers in queue_
 * and those given to callers last as long as the component.
 */
#include "platform/animation/Animation.h"

#include <algorithm>

#include "platform/animation/AnimationSystem.h"
#include "platform/core/Reflection.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace sg {

namespace {
// As the world's timers: a clip played for its length has ended although 0.02 s steps do not
// sum to it exactly.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

void Animation::Warn(const std::string& message) const {
    Debug::LogWarning(TypeName() + " on '" + gameObject().Path() + "': " + message);
}

// Clips may be assigned in code after the component woke; each gets its state on first need.
void Animation::SyncStates() const {
    auto ensure = [this](const AssetRef<AnimationClip>& c) {
        if (!c) return;
        // Matched by clip, not by name, so a default clip that is also listed in clips gets a
        // single state.
        for (const auto& s : states_)
            if (s->clip == c) return;
        auto s = std::make_unique<AnimationState>();
        s->name = c->name;
        s->length = c->length;
        s->wrapMode = c->wrapMode;
        s->clip = c;
        states_.push_back(std::move(s));
    };
    for (const auto& c : clips) ensure(c);
    ensure(clip);
}

// Gives null for an unknown name. The lookup may add states first, which is why states_ is
// mutable.
AnimationState* Animation::Find(const std::string& name) const {
    SyncStates();
    for (const auto& s : states_)
        if (s->name == name) return s.get();
    return nullptr;
}

bool Animation::CanPlay(AnimationState& s) const {
    if (!s.clip) return false;
    // Written as a negation so that a NaN length is refused along with zero and negative ones.
    if (!(s.clip->length > 0)) {
        Warn("clip '" + s.name + "' has no length");
        return false;
    }
    if (!s.clip->legacy) {
        Warn("clip '" + s.name + "' is not a legacy clip");
        return false;
    }
    // Taken again from the clip, whose length may have changed since the state was made; Advance
    // relies on this copy.
    s.length = s.clip->length;
    return true;
}

// Both clocks must be reset together: if only exact_ were, Advance would take the old time for an
// outside write and restore it.
void Animation::Rewind(AnimationState& s) {
    s.time = 0;
    s.exact_ = 0;
}

void Animation::StopLayer(int layer, const AnimationState* except) {
    // The state passed as except is neither stopped nor rewound, which lets Play on a running clip
    // carry on from where it is.
    for (const auto& s : states_)
        if (s.get() != except && s->layer == layer && s->enabled) {
            s->enabled = false;
            Rewind(*s);
        }
}

void Animation::Begin(AnimationState& s, bool rewind) {
    // Worked out before enabled is set. Playing a clip that already runs, without a rewind,
    // therefore adds no transcript line.
    bool starts = rewind || !s.enabled;
    if (rewind) Rewind(s);
    s.enabled = true;
    s.weight = 1;
    if (starts)
        gameObject().world().transcript().Add("animation",
                                              gameObject().Path() + " plays " + s.name);
}

// ---------------------------------------------------------------- calls

bool Animation::Play() {
    SyncStates();
    if (!clip) {
        Warn("there is no default clip");
        return false;
    }
    for (const auto& s : states_)
        if (s->clip == clip) return Play(s->name);
    return false;
}

bool Animation::Play(const std::string& name) {
    AnimationState* s = Find(name);
    if (!s) {
        Warn("clip '" + name + "' does not exist");
        return false;
    }
    if (!CanPlay(*s)) return false;
    StopLayer(s->layer, s);
    Begin(*s, false);
    return true;
}

void Animation::PlayClip(const std::string& name) {
    if (name.empty())
        Play();
    else
        Play(name);
}

void Animation::CrossFade(const std::string& name, float) { Play(name); }

AnimationState* Animation::PlayQueued(const std::string& name, QueueMode mode) {
    AnimationState* s = Find(name);
    if (!s) {
        Warn("clip '" + name + "' does not exist");
        return nullptr;
    }
    if (!CanPlay(*s)) return nullptr;
    // CompleteOthers starts at once only when no layer is playing and nobody is ahead in the
    // queue. Otherwise the clip is appended, and the same clip may wait there more than once.
    if (mode == QueueMode::PlayNow || (!isPlaying() && queue_.empty())) {
        StopLayer(s->layer, s);
        Begin(*s, true);
    } else {
        queue_.push_back(s);
    }
    return s;
}

void Animation::Stop() {
    SyncStates();
    for (const auto& s : states_) {
        s->enabled = false;
        Rewind(*s);
    }
    // Needed because nothing plays now: a clip left in the queue would start on the next Advance.
    queue_.clear();
}

void Animation::Stop(const std::string& name) {
    AnimationState* s = Find(name);
    if (!s) return Warn("clip '" + name + "' does not exist");
    s->enabled = false;
    Rewind(*s);
    // Drops each waiting entry of this clip; the others keep their order.
    queue_.erase(std::remove(queue_.begin(), queue_.end(), s), queue_.end());
}

bool Animation::isPlaying() const {
    for (const auto& s : states_)
        if (s->enabled) return true;
    return false;
}

bool Animation::IsPlaying(const std::string& name) const {
    AnimationState* s = Find(name);
    return s && s->enabled;
}

AnimationState* Animation::GetState(const std::string& name) { return Find(name); }

int Animation::GetClipCount() const {
    SyncStates();
    return static_cast<int>(states_.size());
}

// ---------------------------------------------------------------- the frame

void Animation::Advance(float deltaTime) {
    // Collected up front, so a clip started from the queue below is not advanced until the next
    // call. Within a layer, the stable sort keeps the order of states_.
    std::vector<AnimationState*> playing;
    for (const auto& s : states_)
        if (s->enabled) playing.push_back(s.get());
    // Higher layers pose last, so they win where clips overlap.
    std::stable_sort(
        playing.begin(), playing.end(),
        [](const AnimationState* a, const AnimationState* b) { return a->layer < b->layer; });
    for (AnimationState* s : playing) {
        // time is always left as the float form of exact_, so a difference means that someone
        // sought to a new time, which is adopted here.
        if (static_cast<float>(s->exact_) != s->time) s->exact_ = s->time;
        s->exact_ += static_cast<double>(deltaTime) * s->speed;
        double length = s->length;
        float at = 0;
        bool ended = false;
        switch (s->wrapMode) {
            case WrapMode::Loop:
            case WrapMode::PingPong:
            case WrapMode::ClampForever:
                // Only the pose is wrapped; exact_ runs on. These modes never end by themselves,
                // so they hold back the queue until they are stopped.
                at = WrapTime(s->exact_, s->length, s->wrapMode);
                break;
            default:  // Once: the last pose stays, the clip stops and rewinds
                // Fifty steps of 0.02f add up to just under 1, so without the tolerance a 1 s clip
                // would run one step too long. Backward play ends at 0.
                if (s->speed >= 0 ? s->exact_ + kTimeTolerance >= length : s->exact_ <= 0) {
                    ended = true;
                    at = s->speed >= 0 ? s->length : 0.0f;
                } else {
                    at = static_cast<float>(s->exact_);
                }
                break;
        }
        if (s->clip && s->clip->hasKeys()) s->clip->SampleInto(transform(), at);
        // Rewinding comes after sampling and touches only the clocks, so the object keeps the
        // final pose.
        if (ended) {
            s->enabled = false;
            Rewind(*s);
        } else {
            s->time = static_cast<float>(s->exact_);
        }
    }
    // Begin enables a state, which ends the loop; clips that can no longer play are dropped and
    // the next one is tried.
    while (!queue_.empty() && !isPlaying()) {
        AnimationState* next = queue_.front();
        queue_.erase(queue_.begin());
        if (!CanPlay(*next)) continue;
        Begin(*next, true);
    }
}

void Animation::OnEnable() {
    gameObject().world().Service<AnimationSystem>().Add(*this);
    SyncStates();
    if (playAutomatically && clip) Play();
}

void Animation::OnDisable() {
    if (auto* s = gameObject().world().FindService<AnimationSystem>()) s->Remove(*this);
    // Clears times and queue as well, so with playAutomatically a later enable starts the default
    // clip from its beginning.
    Stop();
}

// The Play operation is bound to PlayClip, which takes the clip name from the event; the cast on
// Stop picks the overload without arguments.
void Animation::Describe(Registry& r) {
    r.Enum<QueueMode>("QueueMode", {{"CompleteOthers", QueueMode::CompleteOthers},
                                    {"PlayNow", QueueMode::PlayNow}});
    r.Component<Animation>("Animation")
        .Base<Behaviour>()
        .Doc("Plays AnimationClips by name (legacy animation).")
        .Field("clip", &Animation::clip, "the default clip")
        .Field("clips", &Animation::clips, "the clips it can play, by asset id")
        .Field("playAutomatically", &Animation::playAutomatically,
               "play the default clip when enabled")
        .Op("Play", &Animation::PlayClip)
        .Op("Stop", static_cast<void (Animation::*)()>(&Animation::Stop));
}

}  // namespace sg

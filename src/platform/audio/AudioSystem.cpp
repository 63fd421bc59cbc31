/*
 * Ties sources and the microphone to the world's clock. Sources register through Track, and
 * OnAfterUpdate advances them in scaled time and drops those that have finished. RecordStart logs
 * each start to the transcript and to a list that DumpAudio writes out later. Separately,
 * StartMicrophone sets up a capture that OnFrameStart fills from the feed in unscaled time, so a
 * changed time scale does not slow the recording. There is one capture at a time, and the
 * microphone queries read its state.
 */
#include "platform/audio/AudioSystem.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace sg {

namespace {
std::string ClipId(const AudioClip& clip) { return clip.id.empty() ? clip.name : clip.id; }
}  // namespace

AudioSystem::AudioSystem(World& world) : WorldSystem(world) {}
AudioSystem::~AudioSystem() = default;

// Can be called during a capture: the samples written from then on come from the new feed.
// Switching to None ends the capture but keeps its clip, so the state reads "ended" rather than
// "idle".
void AudioSystem::SetMicrophoneSource(MicSourceKind kind, float toneHz, std::string wavPath) {
    feed_.Configure(kind, toneHz, wavPath);
    if (feed_.kind == MicSourceKind::None) capture_.recording = false;
}

// A null `source` marks a sound without a lasting object. The transcript then gives the position
// instead of a path, and the empty `source` becomes null in the dump.
void AudioSystem::RecordStart(const AudioClip& clip, const AudioSource* source,
                              const Vector3& position) {
    PlayedSound p;
    p.time = world().time().time;
    p.clip = ClipId(clip);
    p.position = position;
    if (source) {
        p.source = source->gameObject().Path();
        world().transcript().Add("sound", p.source + " plays " + clip.name);
    } else {
        world().transcript().Add("sound", clip.name + " at " + position.ToString());
    }
    played_.push_back(std::move(p));
}

// The flag keeps a source in the list at most once; a second entry would advance it twice per
// frame. OnAfterUpdate clears it when it drops the source, so a later start can list it again.
void AudioSystem::Track(AudioSource& source) {
    if (source.tracked_) return;
    source.tracked_ = true;
    sounding_.emplace_back(&source);
}

// Compacts the list while walking it: `out` is the next free slot, and entries whose source no
// longer exists are skipped. With three entries where the second has ended, the third moves to
// slot 1 and the list shrinks to two.
void AudioSystem::OnAfterUpdate() {
    long long frame = world().time().frameCount;
    float dt = world().time().deltaTime;
    size_t out = 0;
    for (size_t i = 0; i < sounding_.size(); ++i) {
        AudioSource* s = sounding_[i].Get();
        if (!s) continue;
        if (!s->Advance(dt, frame)) {
            s->tracked_ = false;
            if (s->temporary_) world().Destroy(&s->gameObject());
            continue;
        }
        if (out != i) sounding_[out] = sounding_[i];
        ++out;
    }
    sounding_.resize(out);
}

// ---------------------------------------------------------------- microphone

std::vector<std::string> AudioSystem::MicrophoneDevices() const {
    if (feed_.kind == MicSourceKind::None) return {};
    return {kMicrophoneDevice};
}

// An empty name stands for the one device. Only StartMicrophone asks for warnings; the queries and
// EndMicrophone stay quiet, so polling them does not flood the log.
bool AudioSystem::KnownDevice(const std::string& device, bool warn) const {
    if (feed_.kind == MicSourceKind::None) {
        if (warn) Debug::LogWarning("Microphone: there is no microphone device");
        return false;
    }
    if (!device.empty() && device != kMicrophoneDevice) {
        if (warn) Debug::LogWarning("Microphone: there is no device named '" + device + "'");
        return false;
    }
    return true;
}

AssetRef<AudioClip> AudioSystem::StartMicrophone(const std::string& device, bool loop,
                                                 int lengthSec, int frequency) {
    if (!KnownDevice(device, true)) return nullptr;
    constexpr int kMaxSeconds = 3600;
    // The product is taken in 64 bits because both factors come from the caller and could overflow
    // an int. The int multiplication below relies on this check having passed.
    if (lengthSec <= 0 || lengthSec > kMaxSeconds || frequency <= 0 ||
        static_cast<long long>(lengthSec) * frequency > AudioClip::kMaxFloats) {
        Debug::LogWarning("Microphone: cannot capture " + std::to_string(lengthSec) + " s at " +
                          std::to_string(frequency) + " Hz");
        return nullptr;
    }
    AssetRef<AudioClip> clip = AudioClip::Create("Microphone", lengthSec * frequency, 1, frequency);
    if (!clip) return nullptr;
    // Replaces a running capture. The earlier clip keeps what was written to it but receives
    // nothing more.
    capture_.clip = clip;
    capture_.recording = true;
    capture_.loop = loop;
    capture_.startTime = world().time().unscaledTime;
    capture_.written = 0;
    return clip;
}

void AudioSystem::EndMicrophone(const std::string& device) {
    if (!KnownDevice(device, false)) return;
    capture_.recording = false;
}

bool AudioSystem::IsMicrophoneRecording(const std::string& device) const {
    return KnownDevice(device, false) && capture_.recording && capture_.clip;
}

// A looping capture counts on past the clip's end, so the position is the remainder: 40000 samples
// written into a 16000-sample clip give 8000. Without looping the count is returned as it is.
int AudioSystem::MicrophonePosition(const std::string& device) const {
    if (!IsMicrophoneRecording(device)) return 0;
    int64_t frames = static_cast<int64_t>(capture_.clip->data.size());
    if (frames <= 0) return 0;
    return static_cast<int>(capture_.loop ? capture_.written % frames : capture_.written);
}

const char* AudioSystem::MicrophoneCaptureState() const {
    if (!capture_.clip) return "idle";
    return IsMicrophoneRecording("") ? "capturing" : "ended";
}

void AudioSystem::OnFrameStart() { RunCapture(); }

// Writes the samples that have come due since the last call. The due count is derived from the
// total time since the start rather than from each frame's step, so rounding errors do not add up.
void AudioSystem::RunCapture() {
    if (!capture_.recording || !capture_.clip) return;
    AudioClip& clip = *capture_.clip;
    int64_t frames = static_cast<int64_t>(clip.data.size());
    int rate = clip.frequency;
    if (frames <= 0 || rate <= 0) {
        capture_.recording = false;
        return;
    }
    // Rounded: the frame steps are floats, so a second of 0.02 s steps is a hair under 1 s.
    double elapsed = world().time().unscaledTime - capture_.startTime;
    // At 16000 Hz, 0.5 s after the start with 7680 samples written, 8000 - 7680 = 320 are due.
    int64_t due = std::llround(elapsed * rate) - capture_.written;
    if (due <= 0) return;
    if (!capture_.loop) {
        // A capture that does not loop stops at the end of its clip; the samples beyond it are
        // dropped.
        if (due > frames - capture_.written) due = frames - capture_.written;
    } else if (due > frames) {
        // Only the newest ring's worth survives a long frame.
        capture_.written += due - frames;
        // With a 16000-sample ring and 40000 due from the start, `written` skips to 24000 and
        // samples 24000 to 39999 are written, each slot once.
        due = frames;
    }
    // The feed gets the absolute index and only the slot wraps, so a tone runs on smoothly across
    // the ring's seam.
    for (int64_t i = 0; i < due; ++i) {
        int64_t index = capture_.written + i;
        clip.data[static_cast<size_t>(index % frames)] = feed_.Sample(index, rate);
    }
    capture_.written += due;
    if (!capture_.loop && capture_.written >= frames) capture_.recording = false;
}

// ---------------------------------------------------------------- dump

void DumpAudio(const World& world, const AudioSystem* audio, nlohmann::json& out) {
    nlohmann::json sources = nlohmann::json::array();
    for (AudioSource* s : world.FindObjectsOfType<AudioSource>(true)) {
        nlohmann::json j;
        j["path"] = s->gameObject().Path();
        if (s->clip)
            j["clip"] = ClipId(*s->clip);
        else
            j["clip"] = nullptr;
        j["isPlaying"] = s->isPlaying();
        j["loop"] = s->loop;
        j["volume"] = s->volume;
        j["pitch"] = s->pitch;
        sources.push_back(std::move(j));
    }
    nlohmann::json played = nlohmann::json::array();
    // Without an AudioSystem the list stays empty and the microphone fields below take their idle
    // values, so the section has the same keys in either case.
    if (audio) {
        for (const PlayedSound& p : audio->played()) {
            nlohmann::json j;
            j["time"] = p.time;
            j["clip"] = p.clip;
            if (p.source.empty())
                j["source"] = nullptr;
            else
                j["source"] = p.source;
            j["position"] = nlohmann::json::array({p.position.x, p.position.y, p.position.z});
            played.push_back(std::move(j));
        }
    }
    nlohmann::json section;
    section["sources"] = std::move(sources);
    section["played"] = std::move(played);
    std::vector<std::string> devices =
        audio ? audio->MicrophoneDevices() : std::vector<std::string>{};
    section["microphone"] = {
        {"source", MicSourceKindName(audio ? audio->microphoneSource() : MicSourceKind::None)},
        {"device", devices.empty() ? nlohmann::json(nullptr) : nlohmann::json(devices.front())},
        {"recording", audio ? audio->IsMicrophoneRecording("") : false},
        {"capture", audio ? audio->MicrophoneCaptureState() : "idle"},
        {"position", audio ? audio->MicrophonePosition("") : 0},
    };
    out["audio"] = std::move(section);
}

}  // namespace sg

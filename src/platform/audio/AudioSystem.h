#pragma once
// The world's audio: sources that sound, the record of every sound started, and the
// microphone. One per world (World::Service).
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/MicrophoneFeed.h"
#include "platform/core/Ref.h"
#include "platform/core/WorldSystem.h"
#include "platform/math/Vector3.h"

namespace sg {

class AudioSource;
class World;

// One sound start, as the dump lists it.
struct PlayedSound {
    double time = 0;
    std::string clip;    // the clip's id (its name when it has none)
    std::string source;  // path of the source's object; "" for PlayClipAtPoint
    Vector3 position;
};

class AudioSystem : public WorldSystem {
public:
    static constexpr const char* kMicrophoneDevice = "Microphone";

    explicit AudioSystem(World& world);
    ~AudioSystem() override;

    // What the microphone hears. None (the default) means no device at all.
    void SetMicrophoneSource(MicSourceKind kind, float toneHz = 440, std::string wavPath = "");
    MicSourceKind microphoneSource() const { return feed_.kind; }

    int soundsStarted() const { return static_cast<int>(played_.size()); }
    const std::vector<PlayedSound>& played() const { return played_; }

    // Microphone (the Microphone facade forwards here).
    std::vector<std::string> MicrophoneDevices() const;
    AssetRef<AudioClip> StartMicrophone(const std::string& device, bool loop, int lengthSec,
                                        int frequency);
    void EndMicrophone(const std::string& device);
    bool IsMicrophoneRecording(const std::string& device) const;
    int MicrophonePosition(const std::string& device) const;
    // "idle" (nothing captured yet), "capturing" or "ended" (a clip was captured and stopped).
    const char* MicrophoneCaptureState() const;

    // Used by AudioSource.
    void RecordStart(const AudioClip& clip, const AudioSource* source, const Vector3& position);
    void Track(AudioSource& source);

    void OnFrameStart() override;
    void OnAfterUpdate() override;

private:
    bool KnownDevice(const std::string& device, bool warn) const;
    void RunCapture();

    std::vector<PlayedSound> played_;
    std::vector<Ref<AudioSource>> sounding_;

    MicrophoneFeed feed_;
    struct Capture {
        AssetRef<AudioClip> clip;
        bool recording = false;
        bool loop = false;
        double startTime = 0;  // unscaled
        int64_t written = 0;   // samples written since the start
    } capture_;
};

// Writes the audio section; `audio` may be null (no sound this run).
void DumpAudio(const World& world, const AudioSystem* audio, nlohmann::json& out);

}  // namespace sg

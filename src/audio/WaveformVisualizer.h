#pragma once
// The live microphone signal as a row of bars, one per sample of the newest window. Capture is
// from the first device, a looping 10-second ring at 44100 samples per second; it ends when the
// app is paused or the behaviour goes away and is not started again on resume, so the bars then
// show whatever the ended ring yields and stop following the voice.
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"

namespace sg {

class RectTransform;

class WaveformVisualizer : public Behaviour {
public:
    static constexpr int kCaptureSeconds = 10;
    static constexpr int kSampleRate = 44100;
    static constexpr float kBarSpacing = 20;  // layout units between bar origins
    static constexpr float kBarWidth = 10;
    static constexpr float kMaxBarHeight = 500;

    int sampleSize = 256;                // samples in the window, and number of bars
    AssetRef<Template> barPrefab;        // one bar, with a RectTransform
    float heightMultiplier = 100;        // layout units per unit of sample value
    AssetRef<AudioClip> microphoneClip;  // run time: the running (or ended) capture
    std::vector<Ref<GameObject>> bars;   // run time: the bars, index = sample index

    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    // Starts the capture on the first device; with none, nothing happens (and nothing is logged).
    void StartMicrophone();
    // Spawns the bars under this object, 20 units apart.
    void InitializeBars();
    // Sizes bar i from samples[i]: width 10, height clamp(sample × heightMultiplier, 0, 500).
    void UpdateBars(const std::vector<float>& samples);

    // sampleSize as used: a negative size counts as 0 and no window is longer than the ring.
    int WindowSize() const;

    static void Describe(Registry& r);

private:
    std::vector<Ref<RectTransform>> layouts_;  // bar i's layout, looked up once
    std::vector<float> window_;                // reused every frame
    bool listening_ = false;                   // its capture runs (for the transcript)
};

}  // namespace sg

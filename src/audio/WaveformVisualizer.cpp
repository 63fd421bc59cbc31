/*
 * Turns the newest stretch of a looping microphone ring into a row of bars. Start begins the
 * capture and then makes one bar slot per sample; Update copies the last window of samples out of
 * the clip into a reused buffer and hands it to UpdateBars, which sets the heights. bars and
 * layouts_ are filled together under the same index, and an empty layout slot marks a bar that
 * cannot be sized. listening_ carries the result of the start announcement to the calls that end
 * the capture.
 */
#include "audio/WaveformVisualizer.h"

#include <algorithm>
#include <string>

#include "audio/MicrophoneCapture.h"
#include "platform/audio/Microphone.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"

namespace sg {

int WaveformVisualizer::WindowSize() const {
    // A window longer than the ring would only repeat it, and a scene's huge size would spawn
    // bars without end.
    return std::clamp(sampleSize, 0, kCaptureSeconds * kSampleRate);
}

void WaveformVisualizer::Start() {
    StartMicrophone();
    InitializeBars();
}

void WaveformVisualizer::StartMicrophone() {
    // Without a clip microphoneClip keeps its value; while that is empty, Update returns at once
    // and the bars stay as spawned.
    if (AssetRef<AudioClip> clip = micro::StartOnFirstDevice(kCaptureSeconds, kSampleRate)) {
        microphoneClip = clip;
        listening_ = micro::AnnounceStart(gameObject());
    }
}

void WaveformVisualizer::InitializeBars() {
    if (sampleSize > kCaptureSeconds * kSampleRate)
        Debug::LogWarning(LogPrefix() + ": sampleSize " + std::to_string(sampleSize) +
                          " is longer than the capture; using " + std::to_string(WindowSize()));
    int count = WindowSize();
    // Both lists get their full length of empty refs before the early returns below, so index i
    // stays valid even where no bar or layout was made.
    bars.assign(static_cast<size_t>(count), Ref<GameObject>());
    layouts_.assign(static_cast<size_t>(count), Ref<RectTransform>());
    if (count == 0) return;
    if (!barPrefab) {
        Debug::LogWarning(LogPrefix() + ": barPrefab is unset; no bars are made");
        return;
    }
    bool missingLayout = false;
    for (int i = 0; i < count; ++i) {
        GameObject* bar = Instantiate(*barPrefab, &transform());
        // A failed copy leaves slot i empty instead of closing the gap, so the later bars keep
        // their sample index and position.
        if (!bar) continue;
        bars[static_cast<size_t>(i)] = bar;
        RectTransform* layout = bar->GetComponent<RectTransform>();
        if (!layout) {
            // Only noted here, so that a faulty template logs one warning after the loop and not
            // one per bar.
            missingLayout = true;
            continue;
        }
        layouts_[static_cast<size_t>(i)] = layout;
        // The offset follows the index: bar 3 sits at 3 × 20 = 60.
        layout->anchoredPosition = Vector2(static_cast<float>(i) * kBarSpacing, 0);
    }
    if (missingLayout)
        Debug::LogWarning(LogPrefix() +
                          ": barPrefab has no RectTransform; its bars cannot be sized");
}

void WaveformVisualizer::Update() {
    if (!microphoneClip) return;
    int count = WindowSize();
    if (count == 0) return;
    std::string device;
    micro::FirstDevice(device);  // none: the position reads 0
    // The window ends at the capture position: at 1000 with 256 samples it starts at 744. Shortly
    // after the ring begins again the start is negative, 100 giving -156, and goes to GetData as
    // it is.
    int start = Microphone::GetPosition(device) - count;
    window_.resize(static_cast<size_t>(count));
    // A failed read leaves the bars at their last heights.
    if (!microphoneClip->GetData(window_.data(), count, start)) return;
    UpdateBars(window_);
}

void WaveformVisualizer::UpdateBars(const std::vector<float>& samples) {
    // sampleSize is public and may change after the bars were made, so the shortest length decides
    // and neither vector is read past its end.
    size_t n = std::min({samples.size(), layouts_.size(), static_cast<size_t>(WindowSize())});
    for (size_t i = 0; i < n; ++i) {
        RectTransform* layout = layouts_[i].Get();
        if (!layout) continue;  // a bar without a layout, or one removed by the scene
        // With the default multiplier of 100, a sample of 0.25 gives 25, one of 6 is cut from 600
        // to 500, and a negative one gives 0.
        float height = samples[i] * heightMultiplier;
        height = height > 0 ? std::min(height, kMaxBarHeight) : 0;  // also turns NaN into 0
        layout->sizeDelta = Vector2(kBarWidth, height);
    }
}

void WaveformVisualizer::OnApplicationPause(bool paused) {
    if (paused) micro::EndOnFirstDevice(gameObject(), listening_);
}

void WaveformVisualizer::OnDestroy() { micro::EndOnFirstDevice(gameObject(), listening_); }

void WaveformVisualizer::Describe(Registry& r) {
    r.Component<WaveformVisualizer>("WaveformVisualizer")
        .Base<Behaviour>()
        .Doc(
            "Shows the microphone as a row of bars under its object, one per sample of the newest "
            "window: bar i at anchored (i × 20, 0), 10 wide, height clamp(sample × "
            "heightMultiplier, 0, 500). Captures from the first device (looping, 10 s, 44100 Hz); "
            "the capture ends when the app is paused or the behaviour is destroyed and is not "
            "restarted on resume. Without a microphone the bars are made and never move.")
        .Field("sampleSize", &WaveformVisualizer::sampleSize,
               "samples in the window and number of bars (a negative size counts as 0; at most "
               "441000, the ring's length)")
        .Field("barPrefab", &WaveformVisualizer::barPrefab,
               "template of one bar, with a RectTransform")
        .Field("heightMultiplier", &WaveformVisualizer::heightMultiplier,
               "bar height in layout units per unit of sample value")
        .Field("microphoneClip", &WaveformVisualizer::microphoneClip,
               "set at run time: the capture's clip")
        .Field("bars", &WaveformVisualizer::bars,
               "set at run time: the bars, index = sample index");
}

}  // namespace sg

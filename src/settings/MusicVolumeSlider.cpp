/*
 * Keeps a slider and a stored volume in step in both directions. Start copies the preference to
 * the slider, and Store copies the slider back to the preference. The showing_ flag keeps them
 * apart, so the value Start puts on the slider is not written back as a choice of the player.
 */
#include "settings/MusicVolumeSlider.h"

#include <algorithm>

#include "platform/ui/Slider.h"

namespace sg {

// The assigned reference wins over the object's own Slider. The result is null when there is
// neither, so callers check it.
Slider* MusicVolumeSlider::TheSlider() {
    if (Slider* s = volumeSlider.Get()) return s;
    return GetComponent<Slider>();
}

void MusicVolumeSlider::Start() {
    Slider* slider = TheSlider();
    if (!slider) {
        Debug::LogWarning(LogPrefix() +
                          ": no Slider (volumeSlider is unset and the object has none)");
        return;
    }
    // A missing key shows full volume without being written; a stored 1.7 shows as 1.
    float stored =
        PlayerPrefs::HasKey(prefs) ? std::clamp(PlayerPrefs::GetFloat(prefs), 0.0f, 1.0f) : 1.0f;
    // SetValue can reach Store through onValueChanged, so the flag goes up before the call and
    // down after it.
    showing_ = true;
    slider->SetValue(stored);
    showing_ = false;
}

void MusicVolumeSlider::Store() {
    if (showing_) return;
    Slider* slider = TheSlider();
    if (!slider) return;
    PlayerPrefs::SetFloat(prefs, std::clamp(slider->value(), 0.0f, 1.0f));
}

void MusicVolumeSlider::Describe(Registry& r) {
    r.Component<MusicVolumeSlider>("MusicVolumeSlider")
        .Base<Behaviour>()
        .Doc(
            "Options screen: shows the stored music volume on a slider before the first frame "
            "(1 when never set) and stores the slider's value on Store (bind it to the "
            "slider's onValueChanged). The music follows at its next scene change.")
        .Field("volumeSlider", &MusicVolumeSlider::volumeSlider,
               "the Slider; unset: the one on this object")
        .KeyField("prefs", &MusicVolumeSlider::prefs, "the float key written, 0..1")
        .Op("Store", &MusicVolumeSlider::Store);
}

}  // namespace sg

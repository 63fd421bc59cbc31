#pragma once
// The music volume option: a slider that shows the stored `musicValue` (1 when never set) and
// stores whatever the player moves it to. The music picks the value up at its next scene change
// (SceneMusicManager reads the key there).
#include <string>

#include "platform/core/Behaviour.h"

namespace sg {

class Slider;

class MusicVolumeSlider : public Behaviour {
public:
    Ref<Slider> volumeSlider;          // unset: the Slider on this object
    std::string prefs = "musicValue";  // the float key, 0..1

    void Start() override;
    // Stores the slider's value (clamped to 0..1). Bind it to the slider's onValueChanged.
    void Store();

    static void Describe(Registry& r);

private:
    Slider* TheSlider();
    bool showing_ = false;  // the slider is being set from the store: nothing to write back
};

}  // namespace sg

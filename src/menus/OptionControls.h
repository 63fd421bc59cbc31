#pragma once
// The options screen's controls, each bound to one store key: a slider of a 0..1 value (music
// and sound volume, brightness, contrast), an on/off switch (the graphics toggles, the HUD) and
// a choice from a list (the screen resolution). Each shows the stored value when it starts; a
// stored value out of range is shown as the nearest valid one (or the default), with a warning,
// and stays in the store until the player changes it.
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"

namespace sg {

class Registry;
class Slider;
class Text;

class OptionSlider : public Behaviour {
public:
    Ref<Slider> slider;  // unset: the Slider on this object
    std::string prefs = "soundValue";
    float defaultValue = 1;  // shown while nothing is stored
    Ref<Text> valueText;     // "50%"; unset: not shown

    void Start() override;
    // Stores the slider's value; bind it to the slider's onValueChanged.
    void Store();

    static void Describe(Registry& r);

private:
    Slider* TheSlider();
    void ShowValue(float value);
    bool showing_ = false;
};

class OptionToggle : public Behaviour {
public:
    std::string prefs = "toggleFullscreen";
    std::string title = "Fullscreen";  // the line shows "Fullscreen: On"
    int defaultValue = 1;
    Ref<Text> stateText;   // unset: the Text on this object
    std::string labelKey;  // when set, the shown line is also stored under this key

    void Start() override;
    void Toggle();
    bool isOn() const { return on_; }

    static void Describe(Registry& r);

private:
    void Show();
    bool on_ = true;
};

class OptionChoice : public Behaviour {
public:
    std::string prefs = "currentScreenResolutionCount";
    std::string title = "Resolution";
    std::vector<std::string> choices{"1920x1080", "1280x720", "2560x1440"};
    Ref<Text> stateText;  // unset: the Text on this object

    void Start() override;
    void Next();
    void Previous();
    int index() const { return index_; }

    static void Describe(Registry& r);

private:
    void Step(int by);
    void Show();
    int index_ = 0;
};

}  // namespace sg

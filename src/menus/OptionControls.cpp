/*
 * Binds option widgets to single PlayerPrefs keys. Each control reads its key in Start, corrects
 * an unusable value for display only, and writes the key when the player acts through Store,
 * Toggle, Next or Previous. The slider keeps its value in the Slider widget, while the toggle and
 * the choice hold theirs in a member that Show turns into text. Start has to run before the
 * player's first action, or a step or flip would begin from the member's initial value instead of
 * the stored one.
 */
#include "menus/OptionControls.h"

#include <cmath>
#include <cstdio>

#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace sg {

namespace {
// The %g format drops trailing zeros, so a warning says 1.5 where std::to_string would give
// 1.500000.
std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}
}  // namespace

// The assigned reference wins over a Slider on the same object. The result can be null, so callers
// check it.
Slider* OptionSlider::TheSlider() {
    if (Slider* s = slider.Get()) return s;
    return GetComponent<Slider>();
}

void OptionSlider::ShowValue(float value) {
    if (Text* t = valueText.Get()) {
        char text[16];
        std::snprintf(text, sizeof text, "%.0f%%", static_cast<double>(value * 100));
        t->text = text;
    }
}

void OptionSlider::Start() {
    Slider* s = TheSlider();
    if (!s) {
        Debug::LogWarning(LogPrefix() + ": no Slider (slider is unset and the object has none)");
        return;
    }
    // HasKey separates a stored 0 from nothing stored; only the latter takes this component's
    // defaultValue.
    float value = PlayerPrefs::HasKey(prefs) ? PlayerPrefs::GetFloat(prefs) : defaultValue;
    // This test comes first because comparisons with NaN are false, so a NaN would pass the range
    // check below unnoticed.
    if (!std::isfinite(value)) {
        Debug::LogWarning(LogPrefix() + ": stored " + prefs + " is not a number; shown as " +
                          Number(defaultValue));
        value = defaultValue;
    } else if (value < 0 || value > 1) {
        // Picks the nearer end of the range: -0.2 is shown as 0 and 1.5 as 1.
        float shown = value < 0 ? 0.0f : 1.0f;
        Debug::LogWarning(LogPrefix() + ": stored " + prefs + " " + Number(value) +
                          " is outside 0..1; shown as " + Number(shown));
        value = shown;
    }
    // Store is meant to be bound to the slider's change event, which setting the value may raise.
    // The flag makes Store return at once, so merely showing a corrected value does not overwrite
    // the stored one.
    showing_ = true;
    s->SetValue(value);
    showing_ = false;
    // The text follows what the slider holds after the call, not the value requested.
    ShowValue(s->value());
}

void OptionSlider::Store() {
    if (showing_) return;
    Slider* s = TheSlider();
    if (!s) return;
    float value = s->value();
    // A value that is not finite changes neither the store nor the text.
    if (!std::isfinite(value)) return;
    // The slider may have a wider range than the key, so the value is clamped again: 1.2 is stored
    // as 1 and shown as 100%.
    value = std::fmin(std::fmax(value, 0.0f), 1.0f);
    PlayerPrefs::SetFloat(prefs, value);
    ShowValue(value);
}

void OptionSlider::Describe(Registry& r) {
    r.Component<OptionSlider>("OptionSlider")
        .Base<Behaviour>()
        .Doc(
            "An options slider over a 0..1 float key: shows the stored value when it starts "
            "(clamped, with a warning, when out of range) and stores the slider's value on Store.")
        .Field("slider", &OptionSlider::slider, "the Slider; unset: the one on this object")
        .KeyField("prefs", &OptionSlider::prefs, "the float key, 0..1")
        .Field("defaultValue", &OptionSlider::defaultValue, "shown while nothing is stored")
        .Field("valueText", &OptionSlider::valueText, "Text showing the value in percent")
        .Op("Store", &OptionSlider::Store);
}

void OptionToggle::Start() {
    int stored = PlayerPrefs::GetInt(prefs, defaultValue);
    if (stored != 0 && stored != 1) {
        Debug::LogWarning(LogPrefix() + ": stored " + prefs + " " + std::to_string(stored) +
                          " is neither 0 nor 1; shown as " + std::to_string(defaultValue != 0));
        // Any nonzero defaultValue counts as on. A defaultValue of 2 with nothing stored also
        // comes through here and is shown as on, with the warning.
        stored = defaultValue != 0;
    }
    on_ = stored == 1;
    Show();
}

void OptionToggle::Toggle() {
    on_ = !on_;
    PlayerPrefs::SetInt(prefs, on_ ? 1 : 0);
    Show();
}

void OptionToggle::Show() {
    std::string line = title + ": " + (on_ ? "On" : "Off");
    // Show also runs from Start, so the label key is filled before the first flip, and even when
    // there is no Text to write to.
    if (!labelKey.empty()) PlayerPrefs::SetString(labelKey, line);
    Text* t = stateText.Get();
    if (!t) t = GetComponent<Text>();
    if (t) t->text = line;
}

void OptionToggle::Describe(Registry& r) {
    r.Component<OptionToggle>("OptionToggle")
        .Base<Behaviour>()
        .Doc(
            "An on/off option over an integer key (1 on, 0 off): shows 'title: On' or 'Off' "
            "(a stored value other than 0 or 1 is shown as the default, with a warning) and "
            "flips and stores it on Toggle.")
        .KeyField("prefs", &OptionToggle::prefs, "the integer key")
        .Field("title", &OptionToggle::title, "the option's name on its line")
        .Field("defaultValue", &OptionToggle::defaultValue, "the value while nothing is stored")
        .Field("stateText", &OptionToggle::stateText,
               "Text of the line; unset: the one on this object")
        .KeyField("labelKey", &OptionToggle::labelKey,
                  "a string key that also stores the shown line (empty: none)")
        .Op("Toggle", &OptionToggle::Toggle);
}

void OptionChoice::Start() {
    int stored = PlayerPrefs::GetInt(prefs, 0);
    int count = static_cast<int>(choices.size());
    if (count == 0) {
        Debug::LogWarning(LogPrefix() + ": no choices");
        // With an empty list nothing is shown and the store is left alone; Step returns early too,
        // since its remainder would divide by zero.
        return;
    }
    if (stored < 0 || stored >= count) {
        Debug::LogWarning(LogPrefix() + ": stored " + prefs + " " + std::to_string(stored) +
                          " is not one of the " + std::to_string(count) + " choices; shown as " +
                          choices[0]);
        // Index 5 in a list of three is shown as the first choice; the stored 5 stays until Step
        // writes a new index.
        stored = 0;
    }
    index_ = stored;
    Show();
}

void OptionChoice::Step(int by) {
    int count = static_cast<int>(choices.size());
    if (count == 0) return;
    // The remainder of a negative number is negative in C++, so count is added before the second
    // remainder. With three choices, stepping back from 0 gives -1, then 2; stepping on from 2
    // gives 0, then 3, then 0.
    index_ = ((index_ + by) % count + count) % count;
    PlayerPrefs::SetInt(prefs, index_);
    Show();
}

void OptionChoice::Next() { Step(1); }
void OptionChoice::Previous() { Step(-1); }

void OptionChoice::Show() {
    Text* t = stateText.Get();
    if (!t) t = GetComponent<Text>();
    // The bounds test covers a list that is empty or has become shorter than the current index;
    // the text then stays as it is.
    if (t && index_ >= 0 && index_ < static_cast<int>(choices.size()))
        t->text = title + ": " + choices[static_cast<size_t>(index_)];
}

void OptionChoice::Describe(Registry& r) {
    r.Component<OptionChoice>("OptionChoice")
        .Base<Behaviour>()
        .Doc(
            "A choice from a list over an integer key (the index): shows 'title: choice' (an "
            "index outside the list is shown as the first, with a warning); Next and Previous "
            "step through the list, wrapping around, and store the index.")
        .KeyField("prefs", &OptionChoice::prefs, "the integer key holding the index")
        .Field("title", &OptionChoice::title, "the option's name on its line")
        .Field("choices", &OptionChoice::choices, "the choices in order")
        .Field("stateText", &OptionChoice::stateText,
               "Text of the line; unset: the one on this object")
        .Op("Next", &OptionChoice::Next)
        .Op("Previous", &OptionChoice::Previous);
}

}  // namespace sg

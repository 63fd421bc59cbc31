#include "clock/CustomClockUI.h"

#include <cstdint>
#include <cstdio>

#include "platform/ui/Text.h"

namespace sg {

namespace {
int Wrap(int64_t value) {
    return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

std::string TwoDigits(int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", value);
    return buffer;
}

// One step back of the hour hand, `steps` times, where only 0 steps back to 23. Done in closed
// form: the amounts come from scenes and buttons, and a step per hour could run for millions.
int StepHoursBack(int hours, int64_t steps) {
    int64_t h = hours;
    if (h > 23) {
        int64_t toTop = h - 23;
        if (steps <= toTop) return Wrap(h - steps);
        steps -= toTop;
        h = 23;
    }
    if (h < 0) return Wrap(h - steps);  // never reaches 0 going down
    return static_cast<int>(((h - steps) % 24 + 24) % 24);
}
}  // namespace

void CustomClockUI::Update() {
    elapsedTime += Time::deltaTime();
    if (elapsedTime >= 60.0f) {
        elapsedTime = 0;  // the excess is dropped: at most one minute per frame
        minutes = Mathf::WrappingAdd(minutes, 1);
        if (minutes >= 60) {
            minutes = 0;
            hours = Mathf::WrappingAdd(hours, 1);
        }
        if (hours >= 24) {
            hours = 0;
            minutes = 0;
        }
    }
    if (hours != shownHours_ || minutes != shownMinutes_) {
        shownHours_ = hours;
        shownMinutes_ = minutes;
        shownText_ = DisplayText();
    }
    if (clockText->text != shownText_) clockText->text = shownText_;
}

std::string CustomClockUI::DisplayText() const {
    return TwoDigits(hours) + ":" + TwoDigits(minutes);
}

void CustomClockUI::SaveTime() {
    PlayerPrefs::SetInt(kSavedHours, hours);
    PlayerPrefs::SetInt(kSavedMinutes, minutes);
    // A time that did not reach the file is not reported as saved.
    if (!PlayerPrefs::Save()) {
        Debug::LogError(LogPrefix() + ": time not saved: the preference file could not be written");
        return;
    }
    LogTime("Time saved: ");
}

void CustomClockUI::LoadTime() {
    if (PlayerPrefs::HasKey(kSavedHours) && PlayerPrefs::HasKey(kSavedMinutes)) {
        hours = PlayerPrefs::GetInt(kSavedHours);
        minutes = PlayerPrefs::GetInt(kSavedMinutes);
    }
    LogTime("Time loaded: ");
}

void CustomClockUI::ShiftForwards(int amount) {
    minutes = Mathf::WrappingAdd(minutes, amount);
    if (minutes >= 60) {
        // The documented loop (minus 60, plus an hour) in one step.
        hours = Wrap(static_cast<int64_t>(hours) + minutes / 60);
        minutes %= 60;
    }
    if (hours > 23) hours = 0;  // not hours - 24: 23:50 + 130 minutes is 00:00
    LogTime("Time changed: ");
}

void CustomClockUI::ShiftBackwards(int amount) {
    int64_t m = static_cast<int64_t>(minutes) - amount;
    if (m < 0) {
        int64_t steps = (-m + 59) / 60;
        m += steps * 60;
        hours = StepHoursBack(hours, steps);
    }
    minutes = Wrap(m);
    LogTime("Time changed: ");
}

void CustomClockUI::LogTime(const char* what) const {
    Debug::Log(what + std::to_string(hours) + ":" + std::to_string(minutes));
}

void CustomClockUI::Describe(Registry& r) {
    r.Component<CustomClockUI>("CustomClockUI")
        .Base<Behaviour>()
        .Doc(
            "The game clock: one minute per 60 s of scaled time (the excess of a long frame is "
            "dropped), 24:00 rolls over to 00:00; shown on clockText as \"HH:MM\". Loads "
            "SavedHours and SavedMinutes when the scene starts (only when both exist).")
        .Field("clockText", &CustomClockUI::clockText, "where the time is shown (required)")
        .Field("minutes", &CustomClockUI::minutes,
               "minute of the hour, the scene's starting minute")
        .Field("hours", &CustomClockUI::hours, "hour of the day, the scene's starting hour")
        .Field("elapsedTime", &CustomClockUI::elapsedTime,
               "seconds of scaled time gathered towards the next minute")
        .Op("SaveTime", &CustomClockUI::SaveTime)
        .Op("LoadTime", &CustomClockUI::LoadTime);
}

}  // namespace sg

#pragma once
// The in-game clock: one game minute per 60 s of scaled play time, shown as "HH:MM". It loads a
// saved time (SavedHours, SavedMinutes) when its scene starts; SaveTime stores it for the next
// scene's clock. Companions set, shift and watch it (ClockCompanions.h).
#include <string>

#include "platform/core/Behaviour.h"

namespace sg {

class Text;

class CustomClockUI : public Behaviour {
public:
    Ref<Text> clockText;
    int minutes = 0;
    int hours = 0;
    float elapsedTime = 0;

    static constexpr const char* kSavedHours = "SavedHours";
    static constexpr const char* kSavedMinutes = "SavedMinutes";

    void Start() override { LoadTime(); }
    void Update() override;

    void SaveTime();
    void LoadTime();

    // The shifts of TimeChanger and AddTime, each logging "Time changed: h:m".
    void ShiftForwards(int amount);
    void ShiftBackwards(int amount);

    // "{0:00}:{1:00}" of hours and minutes.
    std::string DisplayText() const;

    static void Describe(Registry& r);

private:
    void LogTime(const char* what) const;

    // The face is formatted again only when the time it shows has changed.
    int shownHours_ = -1, shownMinutes_ = -1;
    std::string shownText_;
};

}  // namespace sg

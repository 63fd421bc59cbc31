#pragma once
// The behaviours that keep the day number: SetDayOne gives a fresh game its first day,
// ChangeDay advances it, SetStats shows it.
#include <string>

#include "platform/core/Behaviour.h"

namespace sg {

class Text;

class SetDayOne : public Behaviour {
public:
    std::string prefs = "Day";
    int currentDay = 1;

    void Start() override;

    static void Describe(Registry& r);
};

class ChangeDay : public Behaviour {
public:
    std::string prefs = "Day";

    void Start() override;
    void GantiHari();

    static void Describe(Registry& r);
};

class SetStats : public Behaviour {
public:
    std::string prefs = "Day";
    Ref<Text> lvText;
    int nomer = 0;

    void Start() override;
    void Update() override;

    static void Describe(Registry& r);

private:
    void Show();
};

}  // namespace sg

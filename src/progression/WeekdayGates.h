#pragma once
// Gates by the day of the week. Weekday index of day d: (d - 1) % 7 with C++'s truncating
// remainder, so day 1 is index 0 (Monday), day 7 index 6 and days 0 and below give -6..0.
#include <string>

#include "platform/core/Behaviour.h"

namespace sg {

// (day - 1) % 7, truncating; day - 1 is taken in 64 bits so the lowest day does not overflow.
int WeekdayIndex(int day);

class SetActiveHari : public Behaviour {
public:
    Ref<GameObject> hariini;
    Ref<GameObject> biasanya;
    std::string prefs = "Day";
    int dino = 7;

    void Start() override;

    static void Describe(Registry& r);
};

class SetActiveTanggal : public Behaviour {
public:
    Ref<GameObject> senin;
    Ref<GameObject> selasa;
    Ref<GameObject> rabu;
    Ref<GameObject> kamis;
    Ref<GameObject> jumat;
    Ref<GameObject> sabtu;
    Ref<GameObject> minggu;
    std::string prefs = "Day";

    void Start() override;

    static void Describe(Registry& r);
};

}  // namespace sg

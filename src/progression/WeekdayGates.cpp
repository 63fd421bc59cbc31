/*
 * Turns a day number into a weekday and uses it once, at the scene's start, to choose which
 * objects are active. WeekdayIndex does the arithmetic for both gates: SetActiveHari compares the
 * result with one configured weekday, SetActiveTanggal uses it to pick from seven objects.
 */
#include "progression/WeekdayGates.h"

#include <cstdint>

#include "progression/Shown.h"

namespace sg {

// Day 10 gives 9 % 7 = 2 (Wednesday); day 0 gives -1, because the remainder keeps the sign of day
// - 1. Callers must allow for a negative result.
int WeekdayIndex(int day) { return static_cast<int>((static_cast<int64_t>(day) - 1) % 7); }

void SetActiveHari::Start() {
    // Adding 1 turns the index 0..6 into the 1..7 that dino counts in: day 14 gives 13 % 7 = 6,
    // then 7, which matches the default dino.
    if (WeekdayIndex(PlayerPrefs::GetInt(prefs)) + 1 != dino) return;
    progression::Gate(hariini, true);
    progression::Gate(biasanya, false);
}

void SetActiveTanggal::Start() {
    int index = WeekdayIndex(PlayerPrefs::GetInt(prefs));
    // A negative index would read before the start of the array below. A missing key reads as 0,
    // gives -1 and leaves here.
    if (index < 0) return;
    // All seven are required: an unset one is reported by the platform and the gate stops there.
    Ref<GameObject>* week[] = {&senin, &selasa, &rabu, &kamis, &jumat, &sabtu, &minggu};
    (*week[index])->SetActive(true);
    // Shown and reported before the others are hidden, so an unset object among those does not
    // cost the day its own.
    progression::Report("gate", *(*week[index]), true);
    // The seven must be different objects: one used for two weekdays would be hidden again here
    // under its other index.
    for (int i = 0; i < 7; ++i)
        if (i != index) (*week[i])->SetActive(false);
}

void SetActiveHari::Describe(Registry& r) {
    r.Component<SetActiveHari>("SetActiveHari")
        .Base<Behaviour>()
        .Doc(
            "When the scene starts: when the weekday number ((day - 1) % 7 + 1) equals dino, "
            "shows hariini and hides biasanya; on other days nothing changes.")
        .Field("hariini", &SetActiveHari::hariini, "the object of that weekday")
        .Field("biasanya", &SetActiveHari::biasanya, "the usual object")
        .KeyField("prefs", &SetActiveHari::prefs, "key of the day number")
        .Field("dino", &SetActiveHari::dino, "weekday number, 1 (Monday) to 7 (Sunday)");
}

void SetActiveTanggal::Describe(Registry& r) {
    r.Component<SetActiveTanggal>("SetActiveTanggal")
        .Base<Behaviour>()
        .Doc(
            "When the scene starts: shows the object of the day's weekday and hides the other six; "
            "days 0 and below change nothing. All seven objects are required.")
        .Field("senin", &SetActiveTanggal::senin, "Monday: days 1, 8, 15 ...")
        .Field("selasa", &SetActiveTanggal::selasa, "Tuesday")
        .Field("rabu", &SetActiveTanggal::rabu, "Wednesday")
        .Field("kamis", &SetActiveTanggal::kamis, "Thursday")
        .Field("jumat", &SetActiveTanggal::jumat, "Friday")
        .Field("sabtu", &SetActiveTanggal::sabtu, "Saturday")
        .Field("minggu", &SetActiveTanggal::minggu, "Sunday: days 7, 14, 21 ...")
        .KeyField("prefs", &SetActiveTanggal::prefs, "key of the day number");
}

}  // namespace sg

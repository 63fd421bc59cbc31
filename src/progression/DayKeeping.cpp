/*
 * Three behaviours work on one integer in PlayerPrefs, by default the same key. One seeds it when
 * the key is absent, one raises it by 1, and one turns it into text every frame. They do not call
 * each other: the stored key is their only link, so a new day reaches the text at the next Update,
 * and what a scene starts with depends on which Start ran first.
 */
#include "progression/DayKeeping.h"

#include "platform/ui/Text.h"

namespace sg {

void SetDayOne::Start() {
    // The only place a missing day differs from 0: a fresh game starts on currentDay.
    if (!PlayerPrefs::HasKey(prefs)) {
        PlayerPrefs::SetInt(prefs, currentDay);
        return;
    }
    // Replaces the configured value: with 5 stored, currentDay goes from 1 to 5 and the key is
    // left alone.
    currentDay = PlayerPrefs::GetInt(prefs);
}

void ChangeDay::Start() { GantiHari(); }

void ChangeDay::GantiHari() {
    // A missing key counts as 0 and the sum is stored, so this creates the key too. In a fresh
    // game, running before SetDayOne leaves the day at 1; running after it makes the day 2.
    // WrappingAdd takes the highest int round to the lowest, where a plain + would be undefined
    // behaviour.
    PlayerPrefs::SetInt(prefs, Mathf::WrappingAdd(PlayerPrefs::GetInt(prefs), 1));
}

void SetStats::Start() { Show(); }

void SetStats::Update() { Show(); }

void SetStats::Show() {
    nomer = PlayerPrefs::GetInt(prefs);
    std::string text = std::to_string(nomer);
    // Written only when it differs, so the text shows as changed once per new value.
    if (lvText->text != text) lvText->text = std::move(text);
}

void SetDayOne::Describe(Registry& r) {
    r.Component<SetDayOne>("SetDayOne")
        .Base<Behaviour>()
        .Doc(
            "When the scene starts: a missing key gets currentDay (a fresh game's first day); an "
            "existing one is read into currentDay.")
        .KeyField("prefs", &SetDayOne::prefs, "key of the day number")
        .Field("currentDay", &SetDayOne::currentDay,
               "the day written to a missing key; afterwards the day read");
}

void ChangeDay::Describe(Registry& r) {
    r.Component<ChangeDay>("ChangeDay")
        .Base<Behaviour>()
        .Doc(
            "Adds 1 to the key when the scene starts (every opening of the scene advances the "
            "day) and on GantiHari.")
        .KeyField("prefs", &ChangeDay::prefs, "key of the day number")
        .Op("GantiHari", &ChangeDay::GantiHari);
}

void SetStats::Describe(Registry& r) {
    r.Component<SetStats>("SetStats")
        .Base<Behaviour>()
        .Doc(
            "Shows the key's value on lvText as a plain number, from the scene's start and every "
            "frame.")
        .KeyField("prefs", &SetStats::prefs, "key shown")
        .Field("lvText", &SetStats::lvText, "the text that shows the number (required)")
        .Field("nomer", &SetStats::nomer, "set at run time: the last value read")
        .Names(FieldRole::State);
}

}  // namespace sg

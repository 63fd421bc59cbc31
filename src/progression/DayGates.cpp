/*
 * Gates that run when a scene starts: each reads an integer preference and switches scene objects
 * to match it. SetEpisode, SetLevel and ActivateObjectsBasedOnPrefs pick one object out of
 * several, while SetMenu, SetStory and SetActiveDay choose between two. They differ in what an
 * unmatched value does: SetLevel and SetMenu then leave the scene as it is, whereas SetStory,
 * SetActiveDay and ActivateObjectsBasedOnPrefs have a fallback object. Switching goes through
 * Show, except for the first hiding pass over a list.
 */
#include "progression/DayGates.h"

#include "progression/Shown.h"

namespace sg {

namespace {
void Show(const Ref<GameObject>& object, bool active) { progression::Gate(object, active); }
}  // namespace

// With hari0 to hari4 set to 1 to 5, a key of 3 shows day2, 6 shows day0, and 0 matches no test
// and changes nothing.
void SetEpisode::Start() {
    // The key is read afresh for each test, in this order: of equal hari values the first wins.
    if (PlayerPrefs::GetInt(prefs) == hari0) return ShowOnly(0);
    if (PlayerPrefs::GetInt(prefs) == hari1) return ShowOnly(1);
    if (PlayerPrefs::GetInt(prefs) == hari2) return ShowOnly(2);
    if (PlayerPrefs::GetInt(prefs) == hari3) return ShowOnly(3);
    if (PlayerPrefs::GetInt(prefs) == hari4) return ShowOnly(4);
    // Compares with hari4 alone, so it means "past the last day" just when hari4 is the largest of
    // the five. Equal values have returned already.
    if (PlayerPrefs::GetInt(prefs) > hari4) return ShowOnly(0);
}

// index must be 0 to 4, as it goes into the array unchecked; the calls in Start pass constants in
// that range.
void SetEpisode::ShowOnly(int index) {
    // Shown first, then the others hidden, as the scene's author reads it.
    const Ref<GameObject>* days[] = {&day0, &day1, &day2, &day3, &day4};
    Show(*days[index], true);
    // Skips the chosen slot so it is not hidden again. An object set in two slots gets its hide
    // call last.
    for (int i = 0; i < 5; ++i)
        if (i != index) Show(*days[i], false);
}

// Here the key's value is itself the index: 2 shows level2, then hides level0, level1 and level3.
void SetLevel::Start() {
    int value = PlayerPrefs::GetInt(prefs);
    // Guards the array index below; a value outside 0 to 3 leaves the objects as the scene has
    // them.
    if (value < 0 || value > 3) return;
    const Ref<GameObject>* levels[] = {&level0, &level1, &level2, &level3};
    Show(*levels[value], true);
    for (int i = 0; i < 4; ++i)
        if (i != value) Show(*levels[i], false);
}

// Two explicit cases and no else: 2 or -1, for example, touches neither object.
void SetMenu::Start() {
    int value = PlayerPrefs::GetInt(prefs);
    if (value == 0) {
        Show(level0, true);
        Show(level1, false);
    } else if (value == 1) {
        Show(level0, false);
        Show(level1, true);
    }
}

// An either/or gate: any value other than hari, smaller or larger, takes the else branch, so both
// objects are set on each start.
void SetStory::Start() {
    if (PlayerPrefs::GetInt(prefs) == hari) {
        Show(level0, false);
        Show(level1, true);
    } else {
        Show(level0, true);
        Show(level1, false);
    }
}

// The same test as SetStory on another pair; biasanya is handled first in both branches.
void SetActiveDay::Start() {
    if (PlayerPrefs::GetInt(prefs) == hari) {
        Show(biasanya, false);
        Show(hariini, true);
    } else {
        Show(biasanya, true);
        Show(hariini, false);
    }
}

// Works in two stages: hide the whole list, then show one object. The hiding must come first, or
// it would undo the choice.
void ActivateObjectsBasedOnPrefs::Start() {
    // Returns before the key is read, so with an empty list defaultnya is not switched either.
    if (objectsToControl.empty()) {
        Debug::LogError("The objectsToControl array is empty.");
        return;
    }
    // The explicit default 0 lies outside 1 to 6, so a missing key ends in the defaultnya branch.
    int value = PlayerPrefs::GetInt(dayPrefKey, 0);
    // Every element is required: an unset one stops the gate here with the platform's error.
    for (const Ref<GameObject>& o : objectsToControl) o->SetActive(false);
    // Days count from 1 and elements from 0: day 4 shows element 3.
    if (value >= 1 && value <= 6) {
        // The size test keeps the index inside the list. With three elements and day 5, all three
        // stay hidden.
        if (objectsToControl.size() >= static_cast<size_t>(value))
            Show(objectsToControl[static_cast<size_t>(value) - 1], true);
        // Returns even when the list was too short, so a day from 1 to 6 brings neither defaultnya
        // nor the warning.
        return;
    }
    // Reached with values such as 0 or 7. The list is hidden by now, so a defaultnya that is also
    // in the list gets its show call last.
    Show(defaultnya, true);
    // The text names Day whichever key is read: scenes and tools match on it as it is.
    Debug::LogWarning("No matching case for the value of 'Day': " + std::to_string(value));
}

// The help text puts the rules of Start into words, including which equal pair wins, so a change
// to the tests there needs one here.
void SetEpisode::Describe(Registry& r) {
    r.Component<SetEpisode>("SetEpisode")
        .Base<Behaviour>()
        .Doc(
            "When the scene starts: the key equal to hari0..hari4 shows that pair's object and "
            "hides the other four (the first equal pair wins); above hari4 shows day0; below, "
            "nothing changes.")
        .Field("hari0", &SetEpisode::hari0, "day value of day0")
        .Field("day0", &SetEpisode::day0, "shown on hari0 and on any day above hari4")
        .Field("hari1", &SetEpisode::hari1, "day value of day1")
        .Field("day1", &SetEpisode::day1, "shown on hari1")
        .Field("hari2", &SetEpisode::hari2, "day value of day2")
        .Field("day2", &SetEpisode::day2, "shown on hari2")
        .Field("hari3", &SetEpisode::hari3, "day value of day3")
        .Field("day3", &SetEpisode::day3, "shown on hari3")
        .Field("hari4", &SetEpisode::hari4, "day value of day4")
        .Field("day4", &SetEpisode::day4, "shown on hari4")
        .KeyField("prefs", &SetEpisode::prefs, "key compared");
}

void SetLevel::Describe(Registry& r) {
    r.Component<SetLevel>("SetLevel")
        .Base<Behaviour>()
        .Doc(
            "When the scene starts: key value 0..3 shows that level object and hides the other "
            "three; other values change nothing.")
        .Field("level0", &SetLevel::level0, "shown on 0")
        .Field("level1", &SetLevel::level1, "shown on 1")
        .Field("level2", &SetLevel::level2, "shown on 2")
        .Field("level3", &SetLevel::level3, "shown on 3")
        .KeyField("prefs", &SetLevel::prefs, "key compared");
}

void SetMenu::Describe(Registry& r) {
    r.Component<SetMenu>("SetMenu")
        .Base<Behaviour>()
        .Doc(
            "When the scene starts: key value 0 shows level0 and hides level1; 1 the reverse; "
            "other values change nothing.")
        .Field("level0", &SetMenu::level0, "shown on 0")
        .Field("level1", &SetMenu::level1, "shown on 1")
        .KeyField("prefs", &SetMenu::prefs, "key compared");
}

// prefs is bound with KeyField because its string names a preference; hari is a plain number
// compared with that preference's value.
void SetStory::Describe(Registry& r) {
    r.Component<SetStory>("SetStory")
        .Base<Behaviour>()
        .Doc(
            "When the scene starts: on the day hari hides level0 and shows level1; on any other "
            "day the reverse.")
        .Field("level0", &SetStory::level0, "the usual object")
        .Field("level1", &SetStory::level1, "the object of the day hari")
        .KeyField("prefs", &SetStory::prefs, "key compared")
        .Field("hari", &SetStory::hari, "the day on which level1 shows");
}

void SetActiveDay::Describe(Registry& r) {
    r.Component<SetActiveDay>("SetActiveDay")
        .Base<Behaviour>()
        .Doc(
            "When the scene starts: on the day hari hides biasanya and shows hariini; on any other "
            "day the reverse.")
        .Field("hariini", &SetActiveDay::hariini, "the object of the day hari")
        .Field("biasanya", &SetActiveDay::biasanya, "the usual object")
        .KeyField("prefs", &SetActiveDay::prefs, "key compared")
        .Field("hari", &SetActiveDay::hari, "the day on which hariini shows");
}

// The range 1 to 6 and the wording of the warning appear both here and in Start, and have to be
// changed together.
void ActivateObjectsBasedOnPrefs::Describe(Registry& r) {
    r.Component<ActivateObjectsBasedOnPrefs>("ActivateObjectsBasedOnPrefs")
        .Base<Behaviour>()
        .Doc(
            "When the scene starts: hides every object of objectsToControl, then for key value v "
            "1..6 shows element v (when the list is that long); any other value shows defaultnya "
            "and warns \"No matching case for the value of 'Day': v\". An empty list is an error.")
        .Field("objectsToControl", &ActivateObjectsBasedOnPrefs::objectsToControl,
               "the objects of days 1..6 (all required)")
        .KeyField("dayPrefKey", &ActivateObjectsBasedOnPrefs::dayPrefKey,
                  "key read (missing reads 0)")
        .Field("defaultnya", &ActivateObjectsBasedOnPrefs::defaultnya,
               "shown for values outside 1..6");
}

}  // namespace sg

/*
 * Makes the progression behaviours known to a Registry, together with the keys they use and their
 * diagnostics. It first runs the static Describe of each type, then declares what belongs to the
 * module as a whole: a reset hook, a dump section and the integer keys. The dump function is only
 * handed over here; it looks up the live objects when it is called. A new behaviour needs its
 * Describe call added to the list.
 */
#include "progression/RegisterProgression.h"

#include <nlohmann/json.hpp>

#include "platform/core/Behaviour.h"
#include "progression/Counters.h"
#include "progression/DayGates.h"
#include "progression/DayKeeping.h"
#include "progression/PrefSwitches.h"
#include "progression/SetActiveRandom.h"
#include "progression/StartSwitches.h"
#include "progression/TriggerSwitches.h"
#include "progression/WeekdayGates.h"

namespace sg {

namespace {
void DumpCounters(const World&, nlohmann::json& section) {
    // Created as an array on purpose: with no SetNotes found the section is [] and not null. Each
    // instance adds one entry, for example found 2 and needed 5, and the true passed to the search
    // takes in inactive objects as well.
    nlohmann::json counters = nlohmann::json::array();
    for (SetNotes* c : FindObjectsOfType<SetNotes>(true))
        counters.push_back({{"path", c->gameObject().Path()},
                            {"type", c->TypeName()},
                            {"found", c->cluesCollected},
                            {"needed", c->cluesToCollect}});
    section = std::move(counters);
}
}  // namespace

// SetActivePref is described before SetNotActivePref and DestroyObject before DestroyObjectC, so
// each of these bases is known by the time a derived type names it in Base. Keep that order when
// adding types.
void RegisterProgression(Registry& r) {
    SetDayOne::Describe(r);
    ChangeDay::Describe(r);
    SetStats::Describe(r);
    SetEpisode::Describe(r);
    SetLevel::Describe(r);
    SetMenu::Describe(r);
    SetStory::Describe(r);
    SetActiveDay::Describe(r);
    SetActiveHari::Describe(r);
    SetActiveTanggal::Describe(r);
    ActivateObjectsBasedOnPrefs::Describe(r);
    SetActivePref::Describe(r);
    SetNotActivePref::Describe(r);
    SetActivePintu::Describe(r);
    SetPlayer::Describe(r);
    SetPref::Describe(r);
    SetPrefButton::Describe(r);
    SetActiveTrigger::Describe(r);
    SetNotActive::Describe(r);
    setActiveOnPlayerEnter::Describe(r);
    setActiveDelay::Describe(r);
    setActiveOnAwake::Describe(r);
    setPassiveOnAwake::Describe(r);
    DisableAtStart::Describe(r);
    DestroyObject::Describe(r);
    DestroyObjectC::Describe(r);
    SetActiveRandom::Describe(r);
    SetNotes::Describe(r);
    SetClues::Describe(r);

    // The reset hook is needed because drawOverride is static: it outlives scenes and objects, so
    // a forced draw would otherwise carry over past the reset.
    r.Module("progression")
        .OnReset([] { SetActiveRandom::drawOverride = nullptr; })
        .DumpSection("counters", DumpCounters)
        .IntKey("Day", 0,
                "the in-game day, first day 1: SetDayOne gives a fresh game 1, ChangeDay and "
                "TeleporterSleep add 1")
        .IntKey("Level", 0, "the level variant shown by SetLevel (0..3)")
        .IntKey("Chapter1", 0, "the menu variant shown by SetMenu (0, 1)")
        .IntKey("Player", 0, "the player variant shown by SetPlayer (0, 1), followed every frame")
        .IntKey("Diary", 0, "SetNotActivePref shows its object while this is at most its threshold")
        .IntKey("Dress", 0, "written by SetPref when its scene starts")
        .IntKey(
            "Outfit", 0,
            "SetActivePintu shows its door while this equals its value; SetPrefButton writes it");
}

}  // namespace sg

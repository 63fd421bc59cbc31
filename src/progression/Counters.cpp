/*
 * Counts found items and writes the count to a text; the derived counter also switches objects
 * once enough are found. Start and ClueCollected go through the virtual UpdateUI, so a SetClues
 * shows its own wording from the start. The count is raised first, then shown, then compared with
 * the target.
 */
#include "progression/Counters.h"

#include "platform/ui/Text.h"
#include "progression/Shown.h"

namespace sg {

void SetNotes::ClueCollected() {
    // Goes through WrappingAdd because overflow of a plain signed increment is undefined in C++.
    cluesCollected = Mathf::WrappingAdd(cluesCollected, 1);
    UpdateUI();
}

void SetNotes::UpdateUI() {
    SetText("Notes found: " + std::to_string(cluesCollected) + " / " +
            std::to_string(cluesToCollect));
}

// clueCountText must be set, as Describe marks it required.
void SetNotes::SetText(std::string text) { clueCountText->text = std::move(text); }

// Repeats the base's two steps instead of calling it, then adds the test against the target.
void SetClues::ClueCollected() {
    cluesCollected = Mathf::WrappingAdd(cluesCollected, 1);
    UpdateUI();
    // At or above, not just equal: with a target of 10 the tenth find runs the sequence, and so
    // does the eleventh. Start makes no such test, so a scene that opens with the target already
    // reached waits for the next find.
    if (cluesCollected >= cluesToCollect) EscapeSequence();
}

void SetClues::UpdateUI() {
    SetText("Mysteries solved " + std::to_string(cluesCollected) + " / " +
            std::to_string(cluesToCollect));
}

// The locked pair is hidden before the open pair is shown. Unset references are skipped one by
// one, so a scene may fill just some of the four.
void SetClues::EscapeSequence() {
    if (GameObject* o = locked.Get()) o->SetActive(false);
    if (GameObject* o = lockedUI.Get()) o->SetActive(false);
    if (GameObject* o = unlock.Get()) o->SetActive(true);
    if (GameObject* o = unlockUI.Get()) o->SetActive(true);
    // Comes after the four switches and concerns unlock alone; with unlock unset nothing is
    // reported.
    if (GameObject* o = unlock.Get()) progression::Report("switch", *o, true);
}

void SetNotes::Describe(Registry& r) {
    r.Component<SetNotes>("SetNotes")
        .Base<Behaviour>()
        .Doc(
            "Counts notes found: each ClueCollected adds one (no upper limit) and shows "
            "\"Notes found: found / needed\" on clueCountText.")
        .Field("clueCountText", &SetNotes::clueCountText, "where the count is shown (required)")
        .Field("cluesCollected", &SetNotes::cluesCollected, "items found so far")
        .Field("cluesToCollect", &SetNotes::cluesToCollect, "items needed")
        .Field("prefs", &SetNotes::prefs, "not used")
        .Op("ClueCollected", &SetNotes::ClueCollected)
        .Op("UpdateUI", &SetNotes::UpdateUI);
}

void SetClues::Describe(Registry& r) {
    r.Component<SetClues>("SetClues")
        .Base<SetNotes>()
        .Doc(
            "Counts mysteries solved (\"Mysteries solved found / needed\"); from cluesToCollect "
            "on, "
            "every ClueCollected opens the way out (EscapeSequence: hides locked and lockedUI, "
            "shows unlock and unlockUI).")
        .Field("locked", &SetClues::locked, "the locked way out")
        .Field("lockedUI", &SetClues::lockedUI, "its marker")
        .Field("unlock", &SetClues::unlock, "the open way out")
        .Field("unlockUI", &SetClues::unlockUI, "its marker")
        .Op("ClueCollected", &SetClues::ClueCollected)
        .Op("UpdateUI", &SetClues::UpdateUI)
        .Op("EscapeSequence", &SetClues::EscapeSequence);
}

}  // namespace sg

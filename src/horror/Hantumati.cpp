/*
 * Each Mokad stores the outcome of a defeat in PlayerPrefs. Hantumati also counts it and hides
 * hilang from a coroutine; its values are written before the wait begins, so they stand even if
 * the wait is dropped.
 */
#include "horror/Hantumati.h"

namespace sg {

void Hantumati::Mokad() {
    // Starts from 0 when the key is missing, so the first defeat gives 1. Signed overflow is
    // undefined in C++, hence the wrapping helper. Each call counts, even a second one for the
    // same ghost.
    int exp = Mathf::WrappingAdd(PlayerPrefs::GetInt(kExp), 1);
    PlayerPrefs::SetInt(kExp, exp);
    // Written after the count, so if prefs were also "Exp", setTo would replace the new total.
    PlayerPrefs::SetInt(prefs, setTo);
    AddTranscriptLine("horror",
                      gameObject().Path() + ": ghost defeated (Exp " + std::to_string(exp) + ")");
    StartCoroutine(RemoveGhost());
}

Routine Hantumati::RemoveGhost() {
    co_await Seconds(1.0);
    hilang->SetActive(false);
}

// With the defaults, Money at 250 becomes 10, and a second call leaves it at 10.
void Orangmati::Mokad() {
    // Replaces the money rather than adding to it.
    PlayerPrefs::SetInt(prefs, setTo);
    AddTranscriptLine("horror", gameObject().Path() + ": enemy defeated (" + prefs + " " +
                                    std::to_string(setTo) + ")");
}

void Hantumati::Describe(Registry& r) {
    r.Component<Hantumati>("Hantumati")
        .Base<Behaviour>()
        .Doc(
            "A ghost's defeat: Mokad adds 1 to \"Exp\", writes setTo to its key and hides the "
            "ghost 1 s of game time later (dropped if this object is deactivated first).")
        .Field("hilang", &Hantumati::hilang, "the ghost to remove")
        .KeyField("prefs", &Hantumati::prefs, "key written on defeat; Ghost 1 enables GhostModePC")
        .Field("setTo", &Hantumati::setTo, "value written to the key")
        .Op("Mokad", &Hantumati::Mokad);
}

void Orangmati::Describe(Registry& r) {
    r.Component<Orangmati>("Orangmati")
        .Base<Behaviour>()
        .Doc("A human enemy's defeat: Mokad writes setTo to its key (replacing the value).")
        .KeyField("prefs", &Orangmati::prefs, "key written on defeat")
        .Field("setTo", &Orangmati::setTo, "value written to the key")
        .Op("Mokad", &Orangmati::Mokad);
}

}  // namespace sg

/*
 * Three behaviours with one pattern: an entry method starts the Vanish coroutine, which waits,
 * deactivates the target and notes its path in the transcript. Hilang and HilangOtomatis begin at
 * Start, Lenyap on request.
 */
#include "horror/Hilang.h"

namespace sg {

namespace {
void NoteVanished(const GameObject& target) {
    AddTranscriptLine("horror", target.Path() + " vanishes");
}
}  // namespace

void Hilang::Start() { StartCoroutine(Vanish()); }

Routine Hilang::Vanish() {
    co_await Seconds(delay);
    // No wait follows, so the transcript line is written in the same step as the deactivation.
    gameObject().SetActive(false);
    NoteVanished(gameObject());
}

void HilangOtomatis::Start() { StartCoroutine(Vanish()); }

Routine HilangOtomatis::Vanish() {
    co_await Seconds(tunggu);
    hilang->SetActive(false);
    NoteVanished(*hilang);
}

// Waits may overlap. With waktu 1, calls at 0 s and 0.4 s hide Canvas at about 1 s and 1.4 s, so a
// panel reopened in between is closed again.
void Lenyap::CloseDialog() { StartCoroutine(Vanish()); }

Routine Lenyap::Vanish() {
    co_await Seconds(waktu);
    // Must be read before the deactivation; it keeps overlapping waits from logging a panel that
    // is already hidden.
    bool wasShown = Canvas->activeSelf();
    Canvas->SetActive(false);
    if (wasShown) NoteVanished(*Canvas);
}

void Hilang::Describe(Registry& r) {
    r.Component<Hilang>("Hilang")
        .Base<Behaviour>()
        .Doc("Hides its own object delay seconds of game time after the scene starts.")
        .Field("delay", &Hilang::delay, "seconds of game time");
}

void HilangOtomatis::Describe(Registry& r) {
    r.Component<HilangOtomatis>("HilangOtomatis")
        .Base<Behaviour>()
        .Doc("Hides hilang tunggu seconds of game time after the scene starts.")
        .Field("hilang", &HilangOtomatis::hilang, "the object to hide")
        .Field("tunggu", &HilangOtomatis::tunggu, "seconds of game time");
}

void Lenyap::Describe(Registry& r) {
    r.Component<Lenyap>("Lenyap")
        .Base<Behaviour>()
        .Doc("Hides Canvas waktu seconds of game time after each CloseDialog.")
        .Field("Canvas", &Lenyap::Canvas, "the user-interface panel to hide")
        .Field("waktu", &Lenyap::waktu, "seconds of game time")
        .Op("CloseDialog", &Lenyap::CloseDialog);
}

}  // namespace sg

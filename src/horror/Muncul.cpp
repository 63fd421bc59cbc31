/*
 * Sets objects active or inactive at fixed moments: once when the scene starts, or when a dialogue
 * calls one of the registered operations. No state is kept here, so calling an operation twice
 * leaves the same result as calling it once.
 */
#include "horror/Muncul.h"

namespace sg {

// Shows before it hides, so an object named in both fields ends up hidden.
void Muncul::Start() {
    if (GameObject* on = switchon.Get()) on->SetActive(true);
    if (GameObject* off = switchoff.Get()) off->SetActive(false);
}

// Unlike Kontrol's operation of the same name, this leaves controlsPanel alone; SelesaiDialog has
// to be called to bring the controls back. NPC must be set.
void Ngilang::CloseDialog() {
    NPC->SetActive(false);
    AddTranscriptLine("horror", NPC->Path() + " vanishes");
}

void Muncul::Describe(Registry& r) {
    r.Component<Muncul>("Muncul")
        .Base<Behaviour>()
        .Doc("When the scene starts: shows switchon, then hides switchoff; unset ones are skipped.")
        .Field("switchon", &Muncul::switchon, "shown when the scene starts")
        .Field("switchoff", &Muncul::switchoff, "hidden when the scene starts");
}

void Kontrol::Describe(Registry& r) {
    r.Component<Kontrol>("Kontrol")
        .Base<Behaviour>()
        .Doc("Dialogue switch: OpenDialog hides the on-screen controls, CloseDialog shows them.")
        .Field("controlsPanel", &Kontrol::controlsPanel, "the on-screen controls")
        .Op("OpenDialog", &Kontrol::OpenDialog)
        .Op("CloseDialog", &Kontrol::CloseDialog);
}

void Ngilang::Describe(Registry& r) {
    r.Component<Ngilang>("Ngilang")
        .Base<Behaviour>()
        .Doc(
            "Dialogue switch: AwalDialog hides the controls, SelesaiDialog shows them, "
            "CloseDialog hides the character spoken to (the controls stay as they are).")
        .Field("controlsPanel", &Ngilang::controlsPanel, "the on-screen controls")
        .Field("NPC", &Ngilang::NPC, "the character spoken to")
        .Op("AwalDialog", &Ngilang::AwalDialog)
        .Op("SelesaiDialog", &Ngilang::SelesaiDialog)
        .Op("CloseDialog", &Ngilang::CloseDialog);
}

}  // namespace sg

/*
 * Switches a panel object on and off in three ways: by call with a timed hide, by call alone, and
 * by the player's presence in a trigger. Each way sets Canvas directly and keeps no record of who
 * opened it, so the latest call decides what is seen.
 */
#include "events/DialoguePanels.h"

#include "platform/core/Behaviour.h"
#include "platform/physics/Collider.h"

namespace sg {

void Dialogue::Describe(Registry& r) {
    r.Component<Dialogue>("Dialogue")
        .Base<Behaviour>()
        .Doc("Shows a panel for 3 seconds.")
        .Field("Canvas", &Dialogue::Canvas, "the panel")
        .Op("OpenDialog", &Dialogue::OpenDialog)
        .Op("CloseDialog", &Dialogue::CloseDialog);
}

void Dialogue::OpenDialog() {
    Canvas->SetActive(true);
    StartCoroutine(CloseLater());
}

void Dialogue::CloseDialog() { Canvas->SetActive(false); }

// CloseDialog does not stop a pending timer. Opened at 0 s and again at 2 s, the panel is hidden
// at 3 s by the first timer and once more at 5 s by the second.
Routine Dialogue::CloseLater() {
    co_await Seconds(kOpenSeconds);
    Canvas->SetActive(false);
}

void Dialogues::Describe(Registry& r) {
    r.Component<Dialogues>("Dialogues")
        .Base<Behaviour>()
        .Doc("Shows and hides a panel by call.")
        .Field("Canvas", &Dialogues::Canvas, "the panel")
        .Op("OpenDialog", &Dialogues::OpenDialog)
        .Op("CloseDialog", &Dialogues::CloseDialog);
}

void Dialogues::OpenDialog() { Canvas->SetActive(true); }
void Dialogues::CloseDialog() { Canvas->SetActive(false); }

void Dialog::Describe(Registry& r) {
    r.Component<Dialog>("Dialog")
        .Base<Behaviour>()
        .Doc("Shows a panel while the player stands in this trigger volume.")
        .Field("Canvas", &Dialog::Canvas, "the panel");
}

void Dialog::OnTriggerEnter(Collider& other) {
    if (other.CompareTag("Player")) Canvas->SetActive(true);
}

void Dialog::OnTriggerExit(Collider& other) {
    if (other.CompareTag("Player")) Canvas->SetActive(false);
}

}  // namespace sg

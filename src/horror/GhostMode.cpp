/*
 * Two switchers that store no form of their own: the active flags of orang and hantu are the
 * state, and each switch reads them first. Start sets the human form, Ghost or the input button
 * flips it, and Human brings it back. When both forms are inactive, these switches change nothing.
 * GhostMode also moves body and the two fight buttons with the form, while GhostModePC moves its
 * ghostbutton.
 */
#include "horror/GhostMode.h"

namespace sg {

namespace {
void NoteForm(const Component& switcher, const char* form) {
    AddTranscriptLine("horror", switcher.gameObject().Path() + ": " + form + " form");
}
}  // namespace

// With both forms active the answer is human, the same order in which the switches test the flags.
std::string FormShown(const Ref<GameObject>& orang, const Ref<GameObject>& hantu) {
    if (orang && orang->activeSelf()) return "human";
    if (hantu && hantu->activeSelf()) return "ghost";
    return "none";
}

// attackbutton and combatbutton are not set here, so they keep their authored state until the
// first switch.
void GhostMode::Start() {
    hantu->SetActive(false);
    orang->SetActive(true);
    body->SetActive(true);
    // A key that was never written reads as 0 and hides the button, while a value such as 2 meets
    // neither test.
    int offered = PlayerPrefs::GetInt(prefs);
    if (offered == 0) ghostbutton->SetActive(false);
    if (offered == 1) ghostbutton->SetActive(true);
}

void GhostMode::Ghost() {
    if (orang->activeSelf()) {
        orang->SetActive(false);
        body->SetActive(false);
        hantu->SetActive(true);
        attackbutton->SetActive(false);
        combatbutton->SetActive(false);
        NoteForm(*this, "ghost");
        // Needed because hantu is active by now: falling through would switch straight back to the
        // human form.
        return;
    }
    if (!hantu->activeSelf()) return;
    hantu->SetActive(false);
    orang->SetActive(true);
    body->SetActive(true);
    attackbutton->SetActive(true);
    combatbutton->SetActive(true);
    NoteForm(*this, "human");
}

void GhostMode::Human() {
    // Both branches end in the human form; the first only re-asserts it.
    bool wasGhost = !orang->activeSelf();
    // With neither form active, Human leaves the character hidden instead of bringing it back.
    if (wasGhost && !hantu->activeSelf()) return;
    if (wasGhost) hantu->SetActive(false);
    orang->SetActive(true);
    body->SetActive(true);
    // Covers both forms being active at once: orang's flag made this count as human, so hantu
    // still has to be hidden.
    if (!wasGhost) hantu->SetActive(false);
    attackbutton->SetActive(true);
    combatbutton->SetActive(true);
    if (wasGhost) NoteForm(*this, "human");
}

void GhostModePC::Start() {
    hantu->SetActive(false);
    orang->SetActive(true);
}

void GhostModePC::Update() {
    // True just in the frame the press begins, so holding the button does not flip the form again
    // each frame.
    if (!Input::GetButtonDown("Ghost")) return;
    // Hantumati's default key and value, Ghost and 1, meet this test, so a defeat in this scene
    // takes effect at the next press. The test also guards the way back: if the key changes during
    // ghost form, the button no longer returns, but Human does.
    if (PlayerPrefs::GetInt(prefs) != 1) return;
    if (orang->activeSelf()) {
        orang->SetActive(false);
        hantu->SetActive(true);
        ghostbutton->SetActive(true);
        NoteForm(*this, "ghost");
        return;
    }
    if (!hantu->activeSelf()) return;
    hantu->SetActive(false);
    orang->SetActive(true);
    ghostbutton->SetActive(false);
    NoteForm(*this, "human");
}

void GhostModePC::Human() {
    bool wasGhost = !orang->activeSelf();
    if (wasGhost && !hantu->activeSelf()) return;
    if (wasGhost) hantu->SetActive(false);
    orang->SetActive(true);
    if (!wasGhost) hantu->SetActive(false);
    ghostbutton->SetActive(false);
    if (wasGhost) NoteForm(*this, "human");
}

void GhostMode::Describe(Registry& r) {
    r.Component<GhostMode>("GhostMode")
        .Base<Behaviour>()
        .Doc(
            "Touch-layout ghost mode: starts in human form, offers the ghost button by its key, "
            "and switches forms on Ghost; Human forces the human form.")
        .Field("orang", &GhostMode::orang, "the human form")
        .Field("hantu", &GhostMode::hantu, "the ghost form")
        .Field("body", &GhostMode::body,
               "the human body, shown with the human form and hidden while the ghost walks")
        .Field("ghostbutton", &GhostMode::ghostbutton,
               "the on-screen ghost-mode button: hidden when the key is 0, shown when it is 1, "
               "left as authored otherwise (read once, before the first frame)")
        .Field("attackbutton", &GhostMode::attackbutton, "attack button, hidden in ghost form")
        .Field("combatbutton", &GhostMode::combatbutton, "combat button, hidden in ghost form")
        .KeyField("prefs", &GhostMode::prefs, "key that makes the ghost button available (1)")
        .Op("Ghost", &GhostMode::Ghost)
        .Op("Human", &GhostMode::Human);
}

void GhostModePC::Describe(Registry& r) {
    r.Component<GhostModePC>("GhostModePC")
        .Base<Behaviour>()
        .Doc(
            "Input-button ghost mode: the \"Ghost\" button switches forms while the key is 1; "
            "starts in human form.")
        .Field("orang", &GhostModePC::orang, "the human form")
        .Field("hantu", &GhostModePC::hantu, "the ghost form")
        .Field("ghostbutton", &GhostModePC::ghostbutton, "shown while in ghost form")
        .KeyField("prefs", &GhostModePC::prefs,
                  "the switch works only while this key is 1 (read on every press)")
        .Op("Human", &GhostModePC::Human);
}

}  // namespace sg

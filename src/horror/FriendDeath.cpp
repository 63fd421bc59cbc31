/*
 * Holds two independent behaviours. FriendDeath carries a death from one scene to the next through
 * a PlayerPrefs integer, which Mati writes and Start reads. Lenyapmusuh has Start launch a
 * coroutine that waits and then deactivates Musuh.
 */
#include "horror/FriendDeath.h"

namespace sg {

void FriendDeath::Start() {
    // The literal 1, not setTo: a death written with another value does not hide her.
    if (PlayerPrefs::GetInt(prefs) != 1) return;
    if (GameObject* friendObject = fren.Get()) friendObject->SetActive(false);
}

// Records the death without touching fren, which keeps its state in the running scene until a
// Start finds the key at 1.
void FriendDeath::Mati() {
    PlayerPrefs::SetInt(prefs, setTo);
    AddTranscriptLine("horror", gameObject().Path() + ": " + prefs + " " + std::to_string(setTo));
}

void FriendDeath::Describe(Registry& r) {
    r.Component<FriendDeath>("FriendDeath")
        .Base<Behaviour>()
        .Doc(
            "A companion's death: Mati writes setTo to the key; a scene starting with the key at "
            "1 hides the companion.")
        .Field("fren", &FriendDeath::fren, "the companion; unset is skipped")
        .KeyField("prefs", &FriendDeath::prefs, "the death flag (only 1 hides the companion)")
        .Field("setTo", &FriendDeath::setTo, "value Mati writes")
        .Op("Mati", &FriendDeath::Mati);
}

// Also registered as an operation, so an extra call starts a second wait alongside the first.
void Lenyapmusuh::Start() { StartCoroutine(RemoveEnemy()); }

Routine Lenyapmusuh::RemoveEnemy() {
    co_await Seconds(waktu);
    Musuh->SetActive(false);
}

void Lenyapmusuh::Describe(Registry& r) {
    r.Component<Lenyapmusuh>("Lenyapmusuh")
        .Base<Behaviour>()
        .Doc(
            "Removes an enemy waktu seconds of game time after the scene starts (dropped if this "
            "object is deactivated first).")
        .Field("Musuh", &Lenyapmusuh::Musuh, "the enemy to hide")
        .Field("waktu", &Lenyapmusuh::waktu, "seconds of game time before it is hidden")
        .Op("Start", &Lenyapmusuh::Start);
}

}  // namespace sg

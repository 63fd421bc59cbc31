/*
 * Turns a stored integer into the active state of objects, or stores a fixed integer.
 * SetActivePref compares its key once, at the start, while SetActivePintu and SetPlayer read
 * theirs again every frame through a shared helper. The writers only touch the key, so a value
 * they store shows in a per-frame switch on the same key at its next Update, but in a
 * SetActivePref only if it was stored before that object's Start.
 */
#include "progression/PrefSwitches.h"

#include "progression/Shown.h"

namespace sg {

namespace {
// Every-frame switches write only on a change, so an object is not re-activated each frame.
void SetIfSet(const Ref<GameObject>& object, bool active) {
    // Get gives null for an unset reference, so either object of a pair can be left out and the
    // other is still switched.
    GameObject* o = object.Get();
    if (o && o->activeSelf() != active) o->SetActive(active);
}
}  // namespace

// With the default cinta of 0, a stored 0 shows hilang and a stored 1 hides it. SetNotActivePref
// inherits this body unchanged and differs only in its default key. Gate sets the state without
// comparing first, which is fine for a single call.
void SetActivePref::Start() { progression::Gate(hilang, PlayerPrefs::GetInt(prefs) <= cinta); }

void SetActivePintu::Update() {
    // One read decides both objects, so they cannot disagree within a frame. There is no Start
    // here: until the first Update both objects keep the state the scene gave them.
    bool match = PlayerPrefs::GetInt(prefs) == cinta;
    SetIfSet(muncul, match);
    SetIfSet(hilang, !match);
}

void SetPlayer::Start() { Apply(); }

void SetPlayer::Update() { Apply(); }

void SetPlayer::Apply() {
    int value = PlayerPrefs::GetInt(prefs);
    // Without this return a value such as 2 would fail both tests below and hide both objects;
    // instead the last valid choice stays.
    if (value != 0 && value != 1) return;
    SetIfSet(level0, value == 0);
    SetIfSet(level1, value == 1);
}

void SetPref::Start() { PlayerPrefs::SetInt(prefs, setTo); }

// Overwrites whatever is stored, so pressing again leaves the same value. It is reached by name
// through the Op entry in Describe.
void SetPrefButton::SetPref() { PlayerPrefs::SetInt(prefs, setTo); }

void SetActivePref::Describe(Registry& r) {
    r.Component<SetActivePref>("SetActivePref")
        .Base<Behaviour>()
        .Doc(
            "When the scene starts: hilang is active exactly when the key's value is at most "
            "cinta.")
        .Field("hilang", &SetActivePref::hilang, "the object switched")
        .KeyField("prefs", &SetActivePref::prefs, "key compared")
        .Field("cinta", &SetActivePref::cinta, "threshold: shown at this value and below");
}

// Adds no fields of its own: hilang, prefs and cinta belong to the base named here.
void SetNotActivePref::Describe(Registry& r) {
    r.Component<SetNotActivePref>("SetNotActivePref")
        .Base<SetActivePref>()
        .Doc(
            "When the scene starts: hilang is active exactly when the key's value is at most "
            "cinta (the same test as SetActivePref; default key \"Diary\").");
}

void SetActivePintu::Describe(Registry& r) {
    r.Component<SetActivePintu>("SetActivePintu")
        .Base<Behaviour>()
        .Doc(
            "Every frame: the key equal to cinta shows muncul and hides hilang; otherwise the "
            "reverse.")
        .Field("muncul", &SetActivePintu::muncul, "shown while the key equals cinta")
        .Field("hilang", &SetActivePintu::hilang, "shown while it does not")
        .KeyField("prefs", &SetActivePintu::prefs, "key compared")
        .Field("cinta", &SetActivePintu::cinta, "the value compared");
}

void SetPlayer::Describe(Registry& r) {
    r.Component<SetPlayer>("SetPlayer")
        .Base<Behaviour>()
        .Doc(
            "From the scene's start and every frame: key 0 shows level0 and hides level1, 1 the "
            "reverse, other values change nothing.")
        .Field("level0", &SetPlayer::level0, "shown on 0")
        .Field("level1", &SetPlayer::level1, "shown on 1")
        .KeyField("prefs", &SetPlayer::prefs, "key compared");
}

void SetPref::Describe(Registry& r) {
    r.Component<SetPref>("SetPref")
        .Base<Behaviour>()
        .Doc("When the scene starts: writes setTo to the key.")
        .KeyField("prefs", &SetPref::prefs, "key written")
        .Field("setTo", &SetPref::setTo, "value written");
}

void SetPrefButton::Describe(Registry& r) {
    r.Component<SetPrefButton>("SetPrefButton")
        .Base<Behaviour>()
        .Doc("SetPref (a button): writes setTo to the key.")
        .KeyField("prefs", &SetPrefButton::prefs, "key written")
        .Field("setTo", &SetPrefButton::setTo, "value written")
        .Op("SetPref", &SetPrefButton::SetPref);
}

}  // namespace sg

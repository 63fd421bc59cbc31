/*
 * Shows and hides shoe and accessory objects to match small integers kept in PlayerPrefs. A
 * dresser's Start reads its key and switches its objects; its Set operations switch objects at
 * once and write the key for a later Start to read. Accessories and Accs begin with the same key,
 * so a value written through one is read by the other. SetActiveAcc and SetNotActiveAcc write keys
 * alone, and what is on screen waits for a dresser's next Start.
 */
#include "wardrobe/Accessories.h"

namespace sg {

// ---- Shoes ----

void Shoes::Start() {
    int v = PlayerPrefs::GetInt(prefs);
    // Both branches set both objects, so the result at 0 or 1 does not depend on which pair the
    // scene had active.
    if (v == 0) {
        shoe->SetActive(true);
        shoe1->SetActive(false);
    } else if (v == 1) {
        shoe1->SetActive(true);
        shoe->SetActive(false);
    }
}

// The stored key decides the direction, not which pair is visible. From 0, one call shows shoe1
// and stores 1, and the next shows shoe and stores 0. If SetNotAcc zeroes the key while shoe1 is
// on, the next call shows shoe1 again and stores 1.
void Shoes::SetShoes() {
    int v = PlayerPrefs::GetInt(prefs);
    if (v == 0) {
        shoe->SetActive(false);
        shoe1->SetActive(true);
        PlayerPrefs::SetInt(prefs, 1);
    } else if (v == 1) {
        shoe1->SetActive(false);
        shoe->SetActive(true);
        PlayerPrefs::SetInt(prefs, 0);
    }
}

// Does not read the key, so repeated calls give the same result, and a value other than 0 or 1 is
// brought back to one that SetShoes can toggle.
void Shoes::SetShoesOff() {
    shoe1->SetActive(false);
    shoe->SetActive(true);
    PlayerPrefs::SetInt(prefs, 0);
}

std::vector<Dresser::Slot> Shoes::Slots() const { return {{"shoe", &shoe}, {"shoe1", &shoe1}}; }

// The prefs field is inherited from Dresser, but the registered base is Behaviour, so the key is
// registered here along with the class's own fields.
void Shoes::Describe(Registry& r) {
    r.Component<Shoes>("Shoes")
        .Base<Behaviour>()
        .Doc(
            "The shoe dresser: before its first frame, key 0 shows shoe and hides shoe1, 1 the "
            "other way round, any other value changes nothing. SetShoes toggles 0 and 1 (other "
            "values: nothing); SetShoesOff shows shoe and writes 0.")
        .Field("shoe", &Shoes::shoe, "the first pair (key 0)")
        .Field("shoe1", &Shoes::shoe1, "the second pair (key 1)")
        .KeyField("prefs", &Shoes::prefs, "the key holding the pair")
        .Op("SetShoes", &Shoes::SetShoes)
        .Op("SetShoesOff", &Shoes::SetShoesOff);
}

// ---- Accessories ----

void Accessories::Start() {
    // One test after another, as the values were added over time; each changes only its own.
    int v = PlayerPrefs::GetInt(prefs);
    // Only 0 sets all six objects. The other values build on the scene's own state: at 2, acc2
    // comes on, and acc stays on beside it if the scene had it active.
    if (v == 0) {
        acc->SetActive(true);
        acc1->SetActive(false);
        acc2->SetActive(false);
        acc3->SetActive(false);
        shoes1->SetActive(true);
        shoes2->SetActive(false);
    } else if (v == 1) {
        acc1->SetActive(true);
    } else if (v == 2) {
        acc2->SetActive(true);
    } else if (v == 3) {
        acc3->SetActive(true);
    } else if (v == 4) {
        // Shoes share the key with the accessories, so one stored value cannot ask for both shoes2
        // and one of acc1 to acc3.
        shoes1->SetActive(false);
        shoes2->SetActive(true);
    }
}

// Replaces whatever the key held: a stored 2, 3 or 4 is lost, while the objects shown for it stay
// as they are.
void Accessories::SetAccOn() {
    acc->SetActive(true);
    PlayerPrefs::SetInt(prefs, 1);
}

// Hides acc alone. The other five objects keep their state until a Start that reads 0 sets them
// all.
void Accessories::SetAccOff() {
    acc->SetActive(false);
    PlayerPrefs::SetInt(prefs, 0);
}

std::vector<Dresser::Slot> Accessories::Slots() const {
    return {{"acc", &acc},   {"acc1", &acc1},     {"acc2", &acc2},
            {"acc3", &acc3}, {"shoes1", &shoes1}, {"shoes2", &shoes2}};
}

void Accessories::Describe(Registry& r) {
    r.Component<Accessories>("Accessories")
        .Base<Behaviour>()
        .Doc(
            "The accessory dresser, before its first frame by its key: 0 shows acc and shoes1 and "
            "hides acc1, acc2, acc3 and shoes2; 1, 2, 3 show acc1, acc2, acc3 (nothing else "
            "changes); 4 hides shoes1 and shows shoes2; other values change nothing. SetAccOn "
            "shows acc and writes 1 (unlike set-up at 1, which shows acc1); SetAccOff hides acc "
            "and writes 0.")
        .Field("acc", &Accessories::acc, "the accessory of SetAccOn / SetAccOff (key 0 shows it)")
        .Field("acc1", &Accessories::acc1, "shown at key 1")
        .Field("acc2", &Accessories::acc2, "shown at key 2")
        .Field("acc3", &Accessories::acc3, "shown at key 3")
        .Field("shoes1", &Accessories::shoes1, "shown at key 0, hidden at 4")
        .Field("shoes2", &Accessories::shoes2, "shown at key 4, hidden at 0")
        .KeyField("prefs", &Accessories::prefs, "the key holding the accessory set")
        .Op("SetAccOn", &Accessories::SetAccOn)
        .Op("SetAccOff", &Accessories::SetAccOff);
}

// ---- Accs ----

void Accs::Start() {
    // The key can also hold the 2, 3 or 4 that Accessories understands; acc then stays as the
    // scene has it.
    int v = PlayerPrefs::GetInt(prefs);
    if (v == 0)
        acc->SetActive(false);
    else if (v == 1)
        acc->SetActive(true);
}

void Accs::SetAcc() {
    int v = PlayerPrefs::GetInt(prefs);
    if (v == 0) {
        acc->SetActive(true);
        PlayerPrefs::SetInt(prefs, 1);
    } else if (v == 1) {
        acc->SetActive(false);
        PlayerPrefs::SetInt(prefs, 0);
    }
}

// Works from any stored value: a 3 becomes 0, after which SetAcc can toggle again.
void Accs::SetAccOff() {
    acc->SetActive(false);
    PlayerPrefs::SetInt(prefs, 0);
}

std::vector<Dresser::Slot> Accs::Slots() const { return {{"acc", &acc}}; }

void Accs::Describe(Registry& r) {
    r.Component<Accs>("Accs")
        .Base<Behaviour>()
        .Doc(
            "One accessory on or off by its key, before its first frame: 0 hides acc, 1 shows it, "
            "other values change nothing. SetAcc toggles 0 and 1 (other values: nothing); "
            "SetAccOff hides acc and writes 0.")
        .Field("acc", &Accs::acc, "the accessory")
        .KeyField("prefs", &Accs::prefs, "the key: 0 off, 1 on")
        .Op("SetAcc", &Accs::SetAcc)
        .Op("SetAccOff", &Accs::SetAccOff);
}

// ---- SetActiveAcc ----

void SetActiveAcc::SetActAcc() {
    // Read once, before either write, so the 1 stored by the first branch is not taken for a
    // reason to go back to 0.
    int v = PlayerPrefs::GetInt(prefs);
    if (v == 0)
        PlayerPrefs::SetInt(prefs, 1);
    else if (v == 1)
        PlayerPrefs::SetInt(prefs, 0);
}

void SetActiveAcc::Describe(Registry& r) {
    r.Component<SetActiveAcc>("SetActiveAcc")
        .Base<Behaviour>()
        .Doc(
            "SetActAcc toggles its key between 0 and 1 (other values: nothing) and changes no "
            "object: the dressers show the new value on the next scene load.")
        .KeyField("prefs", &SetActiveAcc::prefs, "the key toggled")
        .Op("SetActAcc", &SetActiveAcc::SetActAcc);
}

// ---- SetNotActiveAcc ----

void SetNotActiveAcc::SetNotAcc() {
    // The key names are fixed in kKeys, so a dresser whose prefs names some other key is not
    // reached.
    for (const char* key : kKeys) PlayerPrefs::SetInt(key, 0);
}

void SetNotActiveAcc::Describe(Registry& r) {
    r.Component<SetNotActiveAcc>("SetNotActiveAcc")
        .Base<Behaviour>()
        .Doc(
            "SetNotAcc writes 0 to \"Acc1\", \"Acc2\", \"Acc3\" and \"Shoes\", in this order, and "
            "leaves \"Acc\" and every object as they are.")
        .Op("SetNotAcc", &SetNotActiveAcc::SetNotAcc);
}

}  // namespace sg

/*
 * Shows one outfit out of a group, chosen by an integer kept in PlayerPrefs. In Costume, both
 * Start and the Set operations turn a number into a slot through SlotFor and display it through
 * ShowSlot; Wear then stores the number, so a later Start finds the same slot. Costumes does the
 * same for five objects with an array index in place of the switch, and clears its group for
 * numbers 5 to 10. GetCostume only reads its key and picks between two looks.
 */
#include "wardrobe/Costume.h"

namespace sg {

// ---- Costume ----

Ref<GameObject>* Costume::SlotFor(int number) {
    // The result is the address of the field, not of the object in it, so null means that the
    // number has no slot and says nothing about whether a slot is filled. Wear stores these same
    // numbers, so renumbering a case would make an already stored value select a different outfit.
    switch (number) {
        case 0:
            return &seragam;
        case 1:
            return &blazer;
        case 2:
            return &dress;
        case 3:
            return &casual;
        case 4:
            return &maid;
        case 5:
            return &sport;
        case 6:
            return &legacy;
        case 7:
            return &swimsuit;
        case 8:
            return &tanktop;
        case 9:
            return &bikini;
        case 10:
            return &towel;
        case 11:
            return &sweater;
        case 12:
            return &ninja;
        case 14:
            return &naked;  // 13 was never given a slot
        default:
            return nullptr;
    }
}

// The list has to name every slot that SlotFor can return. A slot left out would not be hidden
// when another outfit is put on, and two would show together.
void Costume::ShowSlot(Ref<GameObject>& shown) {
    ShowOnly({&seragam, &blazer, &dress, &casual, &maid, &sport, &legacy, &swimsuit, &bikini,
              &tanktop, &towel, &sweater, &ninja, &naked},
             shown);
}

void Costume::Start() {
    // An unknown number leaves the slots as the scene authored them.
    if (Ref<GameObject>* slot = SlotFor(PlayerPrefs::GetInt(prefs))) ShowSlot(*slot);
}

// Shared by all the Set operations. Unlike Start, it uses the result of SlotFor without a null
// test, so the number must be 0 to 12 or 14; the callers below pass only such constants.
void Costume::Wear(int number) {
    ShowSlot(*SlotFor(number));
    // Stores the number that SlotFor was given: SetTowel leaves 10 in the key, and Start turns 10
    // back into towel.
    PlayerPrefs::SetInt(prefs, number);
}

// Each outfit has its own function without arguments, which Describe registers as an operation.
// The constant is the only link to the slot and must agree with the case in SlotFor.
void Costume::SetUniform() { Wear(0); }
void Costume::SetBlazer() { Wear(1); }
void Costume::SetDress() { Wear(2); }
void Costume::SetCasual() { Wear(3); }
void Costume::SetMaid() { Wear(4); }
void Costume::SetSport() { Wear(5); }
void Costume::SetLegacy() { Wear(6); }
void Costume::SetSwimsuit() { Wear(7); }
void Costume::SetTanktop() { Wear(8); }
void Costume::SetBikini() { Wear(9); }
void Costume::SetTowel() { Wear(10); }
void Costume::SetSweater() { Wear(11); }
void Costume::SetNinja() { Wear(12); }
void Costume::SetNaked() { Wear(14); }

// The order here is not the outfit numbering: bikini is at index 8 but is outfit 9, and naked is
// at index 13 but is outfit 14. Look slots up by name, or go through SlotFor for a number.
std::vector<Dresser::Slot> Costume::Slots() const {
    return {{"seragam", &seragam}, {"blazer", &blazer},     {"dress", &dress},
            {"casual", &casual},   {"maid", &maid},         {"sport", &sport},
            {"legacy", &legacy},   {"swimsuit", &swimsuit}, {"bikini", &bikini},
            {"tanktop", &tanktop}, {"towel", &towel},       {"sweater", &sweater},
            {"ninja", &ninja},     {"naked", &naked}};
}

// A new outfit needs a field, a case in SlotFor, an entry in both ShowSlot and Slots, a Set
// function, and its Field and Op lines here.
void Costume::Describe(Registry& r) {
    r.Component<Costume>("Costume")
        .Base<Behaviour>()
        .Doc(
            "The outfit dresser: before its first frame shows the slot of the outfit number in its "
            "key and hides the other 13 (0 seragam, 1 blazer, 2 dress, 3 casual, 4 maid, 5 sport, "
            "6 "
            "legacy, 7 swimsuit, 8 tanktop, 9 bikini, 10 towel, 11 sweater, 12 ninja, 14 naked; 13 "
            "and any other number change nothing). Each Set operation shows its slot, hides the "
            "others and writes its number. Every slot must be set.")
        .Field("seragam", &Costume::seragam, "the school uniform, outfit 0 (SetUniform)")
        .Field("blazer", &Costume::blazer, "outfit 1 (SetBlazer)")
        .Field("dress", &Costume::dress, "outfit 2 (SetDress)")
        .Field("casual", &Costume::casual, "outfit 3 (SetCasual)")
        .Field("maid", &Costume::maid, "outfit 4 (SetMaid)")
        .Field("sport", &Costume::sport, "outfit 5 (SetSport)")
        .Field("legacy", &Costume::legacy, "outfit 6 (SetLegacy)")
        .Field("swimsuit", &Costume::swimsuit, "outfit 7 (SetSwimsuit)")
        .Field("bikini", &Costume::bikini, "outfit 9 (SetBikini)")
        .Field("tanktop", &Costume::tanktop, "outfit 8 (SetTanktop)")
        .Field("towel", &Costume::towel, "outfit 10 (SetTowel)")
        .Field("sweater", &Costume::sweater, "outfit 11 (SetSweater)")
        .Field("ninja", &Costume::ninja, "outfit 12 (SetNinja)")
        .Field("naked", &Costume::naked, "outfit 14 (SetNaked)")
        .KeyField("prefs", &Costume::prefs, "the key holding the outfit number")
        .Op("SetUniform", &Costume::SetUniform)
        .Op("SetBlazer", &Costume::SetBlazer)
        .Op("SetDress", &Costume::SetDress)
        .Op("SetCasual", &Costume::SetCasual)
        .Op("SetMaid", &Costume::SetMaid)
        .Op("SetSport", &Costume::SetSport)
        .Op("SetLegacy", &Costume::SetLegacy)
        .Op("SetSwimsuit", &Costume::SetSwimsuit)
        .Op("SetTanktop", &Costume::SetTanktop)
        .Op("SetBikini", &Costume::SetBikini)
        .Op("SetTowel", &Costume::SetTowel)
        .Op("SetSweater", &Costume::SetSweater)
        .Op("SetNinja", &Costume::SetNinja)
        .Op("SetNaked", &Costume::SetNaked);
}

// ---- Costumes ----

void Costumes::Start() {
    int v = PlayerPrefs::GetInt(prefs);
    // The position in this array is the outfit number, so a stored 3 picks costume3. Reordering it
    // would change what stored values mean.
    Ref<GameObject>* group[] = {&costume, &costume1, &costume2, &costume3, &costume4};
    // The key may hold any integer, so both bounds are tested before v is used as an index.
    if (v >= 0 && v <= 4) {
        ShowOnly({&costume, &costume1, &costume2, &costume3, &costume4}, *group[v]);
    } else if (v >= 5 && v <= 10) {
        // The outfits of the other dresser: this group has none of them.
        for (Ref<GameObject>* slot : group) (*slot)->SetActive(false);
    }
}

// Does not test the range: number indexes an array of five and must be 0 to 4, as it is in the
// five callers below.
void Costumes::Wear(int number) {
    Ref<GameObject>* group[] = {&costume, &costume1, &costume2, &costume3, &costume4};
    ShowOnly({&costume, &costume1, &costume2, &costume3, &costume4}, *group[number]);
    PlayerPrefs::SetInt(prefs, number);
}

// The numbers overlap those of Costume. With both dressers on one key, SetCostume2 stores 2, which
// Costume reads at its next Start as dress.
void Costumes::SetCostume() { Wear(0); }
void Costumes::SetCostume1() { Wear(1); }
void Costumes::SetCostume2() { Wear(2); }
void Costumes::SetCostume3() { Wear(3); }
void Costumes::SetCostume4() { Wear(4); }

std::vector<Dresser::Slot> Costumes::Slots() const {
    return {{"costume", &costume},
            {"costume1", &costume1},
            {"costume2", &costume2},
            {"costume3", &costume3},
            {"costume4", &costume4}};
}

void Costumes::Describe(Registry& r) {
    r.Component<Costumes>("Costumes")
        .Base<Behaviour>()
        .Doc(
            "A second outfit dresser for a group of five on the same key: before its first frame, "
            "0 shows costume, 1 to 4 show costume1 to costume4 (the others hidden), 5 to 10 hide "
            "all five, any other number changes nothing. SetCostume..SetCostume4 show theirs and "
            "write 0..4.")
        .Field("costume", &Costumes::costume, "outfit 0")
        .Field("costume1", &Costumes::costume1, "outfit 1")
        .Field("costume2", &Costumes::costume2, "outfit 2")
        .Field("costume3", &Costumes::costume3, "outfit 3")
        .Field("costume4", &Costumes::costume4, "outfit 4")
        .KeyField("prefs", &Costumes::prefs, "the key holding the outfit number")
        .Op("SetCostume", &Costumes::SetCostume)
        .Op("SetCostume1", &Costumes::SetCostume1)
        .Op("SetCostume2", &Costumes::SetCostume2)
        .Op("SetCostume3", &Costumes::SetCostume3)
        .Op("SetCostume4", &Costumes::SetCostume4);
}

// ---- GetCostume ----

void GetCostume::Start() {
    // This dresser never writes the key; it follows whatever was stored there by others.
    int v = PlayerPrefs::GetInt(prefs);
    if (v == 0) {
        outfitdua->SetActive(false);
        // Any positive number counts as the second look, so 1 and 14 give the same result and a
        // new outfit number needs no change here.
        outfitsatu->SetActive(true);
    } else if (v > 0) {
        outfitdua->SetActive(true);
        outfitsatu->SetActive(false);
    }
}

std::vector<Dresser::Slot> GetCostume::Slots() const {
    return {{"outfitsatu", &outfitsatu}, {"outfitdua", &outfitdua}};
}

// No operations are registered, so a key changed after Start has no effect on these two objects
// until Start runs again.
void GetCostume::Describe(Registry& r) {
    r.Component<GetCostume>("GetCostume")
        .Base<Behaviour>()
        .Doc(
            "Two looks by a key, before its first frame: 0 shows outfitsatu and hides outfitdua, "
            "above 0 the other way round, below 0 nothing changes.")
        .Field("outfitsatu", &GetCostume::outfitsatu, "the first look (key 0)")
        .Field("outfitdua", &GetCostume::outfitdua, "the second look (key above 0)")
        .KeyField("prefs", &GetCostume::prefs, "the key read");
}

}  // namespace sg

#pragma once
// The outfit dressers. Costume shows one of its 14 slots by the outfit number in `Outfit`
// (13 is unassigned; SetNaked writes 14); Costumes dresses a second group of five on the same
// key; GetCostume picks one of two looks by `Outfit2`. Each reads its key once, before its first
// frame; the Set operations switch at once and write the key (without a flush).
#include "wardrobe/Dresser.h"

namespace sg {

class Costume : public Dresser {
public:
    Ref<GameObject> seragam, blazer, dress, casual, maid, sport, legacy, swimsuit, bikini, tanktop,
        towel, sweater, ninja, naked;

    Costume() : Dresser("Outfit") {}

    void Start() override;
    void SetUniform();
    void SetBlazer();
    void SetDress();
    void SetCasual();
    void SetMaid();
    void SetSport();
    void SetLegacy();
    void SetSwimsuit();
    void SetTanktop();
    void SetBikini();
    void SetTowel();
    void SetSweater();
    void SetNinja();
    void SetNaked();

    // The slot that outfit `number` shows, or nullptr (13, negative, 15 and above).
    Ref<GameObject>* SlotFor(int number);
    std::vector<Slot> Slots() const override;
    static void Describe(Registry& r);

private:
    void Wear(int number);
    void ShowSlot(Ref<GameObject>& shown);
};

class Costumes : public Dresser {
public:
    Ref<GameObject> costume, costume1, costume2, costume3, costume4;

    Costumes() : Dresser("Outfit") {}

    void Start() override;
    void SetCostume();
    void SetCostume1();
    void SetCostume2();
    void SetCostume3();
    void SetCostume4();

    std::vector<Slot> Slots() const override;
    static void Describe(Registry& r);

private:
    void Wear(int number);
};

class GetCostume : public Dresser {
public:
    Ref<GameObject> outfitsatu, outfitdua;

    GetCostume() : Dresser("Outfit2") {}

    void Start() override;

    std::vector<Slot> Slots() const override;
    static void Describe(Registry& r);
};

}  // namespace sg

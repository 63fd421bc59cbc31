#pragma once
// Shoes and accessories: the shoe pair by `Shoes` (0, 1), the accessory set by `Acc`
// (Accessories: 0..4; Accs: off/on), the bare key toggle SetActiveAcc, and SetNotActiveAcc,
// which clears the accessory and shoe keys. Keys are read once before the first frame; the
// operations switch at once and write the key (without a flush).
#include "wardrobe/Dresser.h"

namespace sg {

class Shoes : public Dresser {
public:
    Ref<GameObject> shoe, shoe1;

    Shoes() : Dresser("Shoes") {}

    void Start() override;
    void SetShoes();
    void SetShoesOff();

    std::vector<Slot> Slots() const override;
    static void Describe(Registry& r);
};

class Accessories : public Dresser {
public:
    Ref<GameObject> acc, acc1, acc2, acc3, shoes1, shoes2;

    Accessories() : Dresser("Acc") {}

    void Start() override;
    void SetAccOn();
    void SetAccOff();

    std::vector<Slot> Slots() const override;
    static void Describe(Registry& r);
};

class Accs : public Dresser {
public:
    Ref<GameObject> acc;

    Accs() : Dresser("Acc") {}

    void Start() override;
    void SetAcc();
    void SetAccOff();

    std::vector<Slot> Slots() const override;
    static void Describe(Registry& r);
};

class SetActiveAcc : public Behaviour {
public:
    std::string prefs = "Acc";

    void SetActAcc();

    static void Describe(Registry& r);
};

class SetNotActiveAcc : public Behaviour {
public:
    static constexpr const char* kKeys[] = {"Acc1", "Acc2", "Acc3", "Shoes"};

    void SetNotAcc();

    static void Describe(Registry& r);
};

}  // namespace sg

#pragma once
// The hair dresser: one of five styles by `Hair` (0..4), read once before the first frame;
// SetHair0..SetHair4 switch at once and write the style.
#include "wardrobe/Dresser.h"

namespace sg {

class Hair : public Dresser {
public:
    Ref<GameObject> rambut, rambut1, rambut2, rambut3, rambut4;

    Hair() : Dresser("Hair") {}

    void Start() override;
    void SetHair0();
    void SetHair1();
    void SetHair2();
    void SetHair3();
    void SetHair4();

    std::vector<Slot> Slots() const override;
    static void Describe(Registry& r);

private:
    void Show(int style);
    void Wear(int style);
};

}  // namespace sg

/*
 * Shows one of five hair objects and remembers the choice. Start only shows what the key holds,
 * while the setters go through Wear, which shows the style and then stores it.
 */
#include "wardrobe/Hair.h"

namespace sg {

void Hair::Show(int style) {
    Ref<GameObject>* styles[] = {&rambut, &rambut1, &rambut2, &rambut3, &rambut4};
    // `style` is the index and must be 0..4. Both lists hold the fields' own addresses, which
    // ShowOnly compares.
    ShowOnly({&rambut, &rambut1, &rambut2, &rambut3, &rambut4}, *styles[style]);
}

void Hair::Wear(int style) {
    Show(style);
    // Written last: if an unset slot throws in Show, the key keeps the earlier style.
    PlayerPrefs::SetInt(prefs, style);
}

void Hair::Start() {
    int v = PlayerPrefs::GetInt(prefs);
    // Keeps a stored number such as 7 from indexing past the five styles in Show.
    if (v >= 0 && v <= 4) Show(v);
}

void Hair::SetHair0() { Wear(0); }
void Hair::SetHair1() { Wear(1); }
void Hair::SetHair2() { Wear(2); }
void Hair::SetHair3() { Wear(3); }
void Hair::SetHair4() { Wear(4); }

std::vector<Dresser::Slot> Hair::Slots() const {
    return {{"rambut", &rambut},
            {"rambut1", &rambut1},
            {"rambut2", &rambut2},
            {"rambut3", &rambut3},
            {"rambut4", &rambut4}};
}

void Hair::Describe(Registry& r) {
    r.Component<Hair>("Hair")
        .Base<Behaviour>()
        .Doc(
            "The hair dresser: before its first frame shows the style of its key (0 rambut, 1..4 "
            "rambut1..rambut4) and hides the other four; any other value changes nothing. "
            "SetHair0..SetHair4 show theirs and write 0..4.")
        .Field("rambut", &Hair::rambut, "style 0")
        .Field("rambut1", &Hair::rambut1, "style 1")
        .Field("rambut2", &Hair::rambut2, "style 2")
        .Field("rambut3", &Hair::rambut3, "style 3")
        .Field("rambut4", &Hair::rambut4, "style 4")
        .KeyField("prefs", &Hair::prefs, "the key holding the style")
        .Op("SetHair0", &Hair::SetHair0)
        .Op("SetHair1", &Hair::SetHair1)
        .Op("SetHair2", &Hair::SetHair2)
        .Op("SetHair3", &Hair::SetHair3)
        .Op("SetHair4", &Hair::SetHair4);
}

}  // namespace sg

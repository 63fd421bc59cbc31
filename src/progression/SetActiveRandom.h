#pragma once
// Places something at one of three spots at random: 31 in 100 the first, 30 the second, 39
// the third. Draws when the scene starts and on Randomplace.
#include <functional>

#include "platform/core/Behaviour.h"

namespace sg {

class SetActiveRandom : public Behaviour {
public:
    Ref<GameObject> muncul;
    Ref<GameObject> muncul2;
    Ref<GameObject> muncul3;

    void Start() override { Randomplace(); }
    void Randomplace();

    // Replaces the draw of 0..99 (tests force a value; cleared on reset).
    static std::function<int()> drawOverride;

    static void Describe(Registry& r);
};

}  // namespace sg

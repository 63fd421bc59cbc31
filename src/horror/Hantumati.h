#pragma once
// The defeat handlers of the presences: a ghost pays experience and unlocks ghost mode
// (Hantumati), a human enemy sets the money (Orangmati). The scene binds Mokad to the defeat.
#include <string>

#include "platform/core/Behaviour.h"

namespace sg {

class Hantumati : public Behaviour {
public:
    Ref<GameObject> hilang;
    std::string prefs = "Ghost";
    int setTo = 1;

    static constexpr const char* kExp = "Exp";

    void Mokad();

    static void Describe(Registry& r);

private:
    Routine RemoveGhost();
};

class Orangmati : public Behaviour {
public:
    std::string prefs = "Money";
    int setTo = 10;

    void Mokad();

    static void Describe(Registry& r);
};

}  // namespace sg

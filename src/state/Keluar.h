#pragma once
// The quit button.
#include "platform/core/Behaviour.h"

namespace sg {

class Registry;

class Keluar : public Behaviour {
public:
    void Quitgaming();

    static void Describe(Registry& r);
};

}  // namespace sg

#pragma once
// Initialises the ads package when the splash scene starts; every later ad request assumes it.
#include "platform/core/Behaviour.h"

namespace sg {

class Registry;

class GDPRS : public Behaviour {
public:
    void Start() override;

    static void Describe(Registry& r);
};

}  // namespace sg

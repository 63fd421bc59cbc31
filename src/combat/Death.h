#pragma once
// Calls for animation events and scene bindings at a fighter's end: Dead destroys this object,
// Dying shows the dying object.
#include "platform/core/Behaviour.h"

namespace sg {

class Death : public Behaviour {
public:
    float duration = 1.5f;  // kept for scenes; nothing reads it
    Ref<GameObject> dying;

    void Dead();
    void Dying();

    static void Describe(Registry& r);
};

}  // namespace sg

#pragma once
// Moves its object under another one before its first frame, keeping its world placement.
#include "platform/core/Behaviour.h"

namespace sg {

class SetParent : public Behaviour {
public:
    Ref<Transform> target;

    void Start() override;

    static void Describe(Registry& r);
};

}  // namespace sg

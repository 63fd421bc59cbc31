#pragma once
// Switches that act when a collider tagged "Player" enters their trigger volume; any other
// collider is ignored.
#include <vector>

#include "platform/core/Behaviour.h"

namespace sg {

class SetActiveTrigger : public Behaviour {
public:
    Ref<GameObject> muncul;

    void OnTriggerEnter(Collider& other) override;

    static void Describe(Registry& r);
};

class SetNotActive : public Behaviour {
public:
    Ref<GameObject> hilang;

    void OnTriggerEnter(Collider& other) override;

    static void Describe(Registry& r);
};

class setActiveOnPlayerEnter : public Behaviour {
public:
    std::vector<Ref<GameObject>> objectsToSet;
    bool active = true;
    bool selfDestroy = true;
    float duration = 1.5f;

    void OnTriggerEnter(Collider& other) override;

    static void Describe(Registry& r);
};

}  // namespace sg

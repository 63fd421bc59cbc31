#pragma once
// Switches that act once when the scene starts: a delayed activation, activating or
// deactivating their own object, and removing it after a while.
#include "platform/core/Behaviour.h"

namespace sg {

class setActiveDelay : public Behaviour {
public:
    Ref<GameObject> targetObject;
    float delay = 0;

    void Start() override;

    static void Describe(Registry& r);

private:
    Routine Activate();
};

class setActiveOnAwake : public Behaviour {
public:
    void Start() override { gameObject().SetActive(true); }
    static void Describe(Registry& r);
};

class setPassiveOnAwake : public Behaviour {
public:
    void Start() override { gameObject().SetActive(false); }
    static void Describe(Registry& r);
};

class DisableAtStart : public Behaviour {
public:
    void Start() override { gameObject().SetActive(false); }
    static void Describe(Registry& r);
};

class DestroyObject : public Behaviour {
public:
    float duration = 1.5f;

    void Start() override { Destroy(gameObject(), duration); }
    static void Describe(Registry& r);
};

class DestroyObjectC : public DestroyObject {
public:
    static void Describe(Registry& r);
};

}  // namespace sg

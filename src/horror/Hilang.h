#pragma once
// Timed vanishers: each start waits its seconds of game time, then hides its target. The wait
// belongs to the behaviour: deactivating its object first drops it and the target stays.
//   Hilang          its own object, `delay` seconds after the scene starts
//   HilangOtomatis  `hilang`, `tunggu` seconds after the scene starts
//   Lenyap          `Canvas`, `waktu` seconds after each CloseDialog (each call its own wait)
#include "platform/core/Behaviour.h"

namespace sg {

class Hilang : public Behaviour {
public:
    float delay = 1.5f;

    void Start() override;

    static void Describe(Registry& r);

private:
    Routine Vanish();
};

class HilangOtomatis : public Behaviour {
public:
    Ref<GameObject> hilang;
    int tunggu = 2;

    void Start() override;

    static void Describe(Registry& r);

private:
    Routine Vanish();
};

class Lenyap : public Behaviour {
public:
    Ref<GameObject> Canvas;
    int waktu = 1;

    void CloseDialog();

    static void Describe(Registry& r);

private:
    Routine Vanish();
};

}  // namespace sg

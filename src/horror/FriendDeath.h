#pragma once
// A companion's death, remembered across scenes: Mati writes the flag; every later scene whose
// flag reads 1 starts with the companion hidden. Lenyapmusuh removes an enemy after a while.
#include <string>

#include "platform/core/Behaviour.h"

namespace sg {

class FriendDeath : public Behaviour {
public:
    Ref<GameObject> fren;
    std::string prefs = "VelmiraDeath";
    int setTo = 1;

    void Start() override;
    void Mati();

    static void Describe(Registry& r);
};

class Lenyapmusuh : public Behaviour {
public:
    Ref<GameObject> Musuh;
    int waktu = 5;  // seconds of game time

    void Start() override;

    static void Describe(Registry& r);

private:
    Routine RemoveEnemy();
};

}  // namespace sg

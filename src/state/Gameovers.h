#pragma once
// The game-over panel's retry: reopens the saved scene directly, without the loading scene.
#include <string>

#include "platform/core/Behaviour.h"

namespace sg {

class Registry;

class Gameovers : public Behaviour {
public:
    std::string sceneNew = "Event";  // opened when nothing is saved

    void Load();

    static void Describe(Registry& r);
};

}  // namespace sg

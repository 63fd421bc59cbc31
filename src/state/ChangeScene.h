#pragma once
// A timed scene change: `delay` seconds (scaled) after the scene starts, opens `teleportToMap`.
#include <string>

#include "platform/core/Behaviour.h"

namespace sg {

class Registry;

class ChangeScene : public Behaviour {
public:
    std::string teleportToMap = "MainMenu";
    float delay = 10;  // seconds of scaled time

    void Start() override;
    void ChangeMap();

    static void Describe(Registry& r);

private:
    Routine ChangeAfterDelay();
};

}  // namespace sg

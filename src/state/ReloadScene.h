#pragma once
// Two behaviours share the name ReloadScene. The scene change on demand keeps the name; the
// delayed reload is registered as "Delayed.ReloadScene" (registry names are unique).
#include <string>

#include "platform/core/Behaviour.h"

namespace sg {

class Registry;

// Opens `teleportToMap` when ChangeMap is called.
class ReloadScene : public Behaviour {
public:
    std::string teleportToMap = "Menu";

    void ChangeMap();

    static void Describe(Registry& r);
};

namespace delayed {

// `delay` seconds after the scene starts, reopens whichever scene is open then (by build index).
class ReloadScene : public Behaviour {
public:
    float delay = 5;  // seconds of scaled time

    void Start() override;

    static void Describe(Registry& r);

private:
    Routine ReloadAfterDelay();
};

}  // namespace delayed
}  // namespace sg

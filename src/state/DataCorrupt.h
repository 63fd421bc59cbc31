#pragma once
// Shows `muncul` when the scene starts if the key `prefs` (default "Saved") is above `cinta`.
#include <string>

#include "platform/core/Behaviour.h"

namespace sg {

class GameObject;
class Registry;

class DataCorrupt : public Behaviour {
public:
    Ref<GameObject> muncul;
    std::string prefs = "Saved";
    int cinta = 0;

    void Start() override;

    static void Describe(Registry& r);
};

}  // namespace sg

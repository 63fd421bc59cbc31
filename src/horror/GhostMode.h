#pragma once
// The two switches between the human form and the ghost form: GhostMode for the touch layout
// (on-screen buttons) and GhostModePC for the "Ghost" input button. Both only activate and
// deactivate the objects the scene wires; every scene starts in human form.
#include <string>

#include "platform/core/Behaviour.h"

namespace sg {

// Which form a switcher shows: "human" while `orang` is active, else "ghost" while `hantu` is,
// else "none".
std::string FormShown(const Ref<GameObject>& orang, const Ref<GameObject>& hantu);

class GhostMode : public Behaviour {
public:
    Ref<GameObject> orang;
    Ref<GameObject> hantu;
    Ref<GameObject> body;
    Ref<GameObject> ghostbutton;
    Ref<GameObject> attackbutton;
    Ref<GameObject> combatbutton;
    std::string prefs = "Ghostmode";

    void Start() override;
    void Ghost();
    void Human();

    static void Describe(Registry& r);
};

class GhostModePC : public Behaviour {
public:
    Ref<GameObject> orang;
    Ref<GameObject> hantu;
    Ref<GameObject> ghostbutton;
    std::string prefs = "Ghost";

    void Start() override;
    void Update() override;
    void Human();

    static void Describe(Registry& r);
};

}  // namespace sg

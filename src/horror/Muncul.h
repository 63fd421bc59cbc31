#pragma once
// Small switches of the horror and dialogue scenes: Muncul sets two objects when the scene
// starts; Kontrol and Ngilang hide the on-screen controls (and a character) around a dialogue.
#include "platform/core/Behaviour.h"

namespace sg {

class Muncul : public Behaviour {
public:
    Ref<GameObject> switchon;
    Ref<GameObject> switchoff;

    void Start() override;

    static void Describe(Registry& r);
};

class Kontrol : public Behaviour {
public:
    Ref<GameObject> controlsPanel;

    void OpenDialog() { controlsPanel->SetActive(false); }
    void CloseDialog() { controlsPanel->SetActive(true); }

    static void Describe(Registry& r);
};

class Ngilang : public Behaviour {
public:
    Ref<GameObject> controlsPanel;
    Ref<GameObject> NPC;

    void AwalDialog() { controlsPanel->SetActive(false); }
    void SelesaiDialog() { controlsPanel->SetActive(true); }
    void CloseDialog();

    static void Describe(Registry& r);
};

}  // namespace sg

#pragma once
// Panels shown and hidden outside the event system:
//   Dialogue  — OpenDialog shows Canvas and hides it 3 s (scaled) later; each call has its own
//   timer. Dialogues — OpenDialog / CloseDialog show and hide Canvas. Dialog    — Canvas is shown
//   while a collider tagged "Player" is inside this trigger volume.
#include "platform/core/Behaviour.h"

namespace sg {

class GameObject;
class Registry;

class Dialogue : public Behaviour {
public:
    Ref<GameObject> Canvas;

    static constexpr float kOpenSeconds = 3;

    void OpenDialog();
    void CloseDialog();

    static void Describe(Registry& r);

private:
    Routine CloseLater();
};

class Dialogues : public Behaviour {
public:
    Ref<GameObject> Canvas;

    void OpenDialog();
    void CloseDialog();

    static void Describe(Registry& r);
};

class Dialog : public Behaviour {
public:
    Ref<GameObject> Canvas;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    static void Describe(Registry& r);
};

}  // namespace sg

#pragma once
// Switches that stop and release the story player outside the event system by turning the
// player package's controller and input behaviours off and on.
//   vPlayerStop  with PC set holds the player stopped every frame while its object is active;
//   vPlayerStart with PC set holds it free; without PC both only log every frame.
//   vPlayerMove  finds the player and switches its own object off again on each frame it is on.
#include "platform/core/Behaviour.h"

namespace sg {

class GameObject;
class Registry;
class ThirdPersonController;
class ThirdPersonInput;

class PlayerSwitch : public Behaviour {
public:
    Ref<ThirdPersonController>
        m_controller;  // taken from player before the first frame and every frame
    Ref<ThirdPersonInput> m_input;
    Ref<GameObject> player;  // the first object tagged "Player" when unset
    bool PC = false;         // act on its own every frame

    void StopAll();
    void MoveAll();

    void Start() override { Refresh(); }
    void Update() override { Refresh(); }

protected:
    explicit PlayerSwitch(bool stops) { stops_ = stops; }

private:
    void Refresh();
    bool stops_ = true;
};

class vPlayerStop : public PlayerSwitch {
public:
    vPlayerStop() : PlayerSwitch(true) {}
    static void Describe(Registry& r);
};

class vPlayerStart : public PlayerSwitch {
public:
    vPlayerStart() : PlayerSwitch(false) {}
    static void Describe(Registry& r);
};

class vPlayerMove : public Behaviour {
public:
    Ref<GameObject> player;

    void StopAll();
    void MoveAll();
    Routine Delay();

    void Start() override;
    void Update() override;

    static void Describe(Registry& r);
};

}  // namespace sg

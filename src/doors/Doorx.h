#pragma once
// A door that swings open while the player stands in its trigger volume, and back to its start
// pose once they leave.
#include "platform/core/Behaviour.h"

namespace sg {

class Text;

class Doorx : public Behaviour {
public:
    bool trig = false;  // the player is in the volume
    bool open = false;
    float smooth = 2;
    float DoorOpenAngle = 90;  // degrees
    Vector3 defaulRot;         // Euler angles at start
    Vector3 openRot;           // defaulRot turned by DoorOpenAngle about y
    Ref<Text> txt;             // carried; not written

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    static void Describe(Registry& r);
};

}  // namespace sg

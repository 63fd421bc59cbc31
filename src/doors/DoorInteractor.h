#pragma once
// The look ray: on the player's camera, each frame casts a ray through the centre of the view,
// makes the DoorItem whose collider it hits current (its name shown, the crosshair tinted) and,
// when the use key goes down, uses it.
#include "platform/core/Behaviour.h"
#include "platform/core/Input.h"

namespace sg {

class Camera;
class DoorItem;

class DoorInteractor : public Behaviour {
public:
    float rayDistance = 5;                   // world units
    KeyCode interactionKey = KeyCode::None;  // uses the item under the crosshair
    Ref<DoorItem> doorItem;                  // run time: the item under the crosshair
    Ref<Camera> _camera;                     // run time: the Camera of this object

    void Start() override;
    void Update() override;

    void HighlightCrosshair(bool on);
    void ClearItem();

    static void Describe(Registry& r);

private:
    bool hasItem_ = false;  // an item was made current and not cleared since
};

}  // namespace sg

#pragma once
// A camera that circles its target: orbits while "Fire2" is held (not during a story event's
// freeze), zooms with "Mouse ScrollWheel", and pulls in in front of a wall tagged "Wall" between
// the target and the camera. Runs after every per-frame update, so it follows the moved target.
#include "platform/core/Behaviour.h"

namespace sg {

class OrbitCamera : public Behaviour {
public:
    static constexpr float kWallGap = 0.28f;  // units kept in front of a wall

    Ref<Transform> target;
    float distance = 5;
    float xSpeed = 120;
    float ySpeed = 120;
    float yMinLimit = -20;
    float yMaxLimit = 80;
    float distanceMin = 0.5f;
    float distanceMax = 15;
    float x = 0;  // yaw, degrees
    float y = 0;  // pitch, degrees
    bool freeze = false;

    void SetNewTarget(Transform* t) { target = t; }
    void FreezeCamera() { freeze = true; }
    void UnFreezeCamera() { freeze = false; }
    static float ClampAngle(float angle, float min, float max);

    void Start() override;
    void LateUpdate() override;

    static void Describe(Registry& r);

private:
    void SetNewTargetObject(GameObject* t) { target = t ? &t->transform() : nullptr; }
};

}  // namespace sg

#pragma once
// Switches an object on after ten minutes of scaled play time in the scene.
#include "platform/core/Behaviour.h"

namespace sg {

class Stopwatch : public Behaviour {
public:
    Ref<GameObject> targetObject;
    float timer = 0;
    bool isTimerRunning = false;

    static constexpr float kDuration = 600.0f;

    void Start() override;
    void Update() override;
    void ActivateTargetObject();

    static void Describe(Registry& r);
};

}  // namespace sg

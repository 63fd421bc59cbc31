#pragma once
// A rocking chair: sways about its roll axis once started; stops at once or eases to rest.
#include "platform/core/Behaviour.h"

namespace sg {

class RockingChair : public Behaviour {
public:
    float rockAngle = 15;     // degrees of roll amplitude
    float rockSpeed = 1;      // radians of the sine per second
    float time = 0;           // current phase; kept between starts
    bool isRocking = false;   // rocking or easing to rest
    float startYAngle = 0;    // yaw while rocking
    float stopYAngle = 0;     // yaw at rest
    float currentYAngle = 0;  // yaw in use

    void StartRocking();
    void StopRocking();
    void StopRockingSmoothly(float duration);

    bool easing() const { return easing_.running(); }

    static void Describe(Registry& r);

private:
    Routine Rock();
    Routine Ease(float duration);
    void SetPose(float yaw, float roll);
    Coroutine rocking_;
    Coroutine easing_;
};

}  // namespace sg

#pragma once
// Behaviours that work on a clock of the scene: set it when the scene starts (TimeController),
// shift it forwards when the scene starts (AddTime) or on a button (TimeChanger), and switch an
// object on at an hour (TimeBasedActivator). Each names its clock through a field.
#include "platform/core/Behaviour.h"

namespace sg {

class CustomClockUI;

class TimeController : public Behaviour {
public:
    Ref<CustomClockUI> customClock;
    int minuteschange = 0;
    int hourschange = 0;

    void Start() override;

    static void Describe(Registry& r);
};

class AddTime : public Behaviour {
public:
    Ref<CustomClockUI> clockScript;
    int minutesToAdd = 10;

    void Start() override;

    static void Describe(Registry& r);
};

class TimeChanger : public Behaviour {
public:
    Ref<CustomClockUI> clockScript;

    void AddMinutes(int amount);
    void SubtractMinutes(int amount);

    static void Describe(Registry& r);
};

class TimeBasedActivator : public Behaviour {
public:
    Ref<CustomClockUI> clockScript;
    Ref<GameObject> targetObject;
    int activationHour = 12;
    bool isActivated = false;

    void Update() override;

    static void Describe(Registry& r);
};

}  // namespace sg

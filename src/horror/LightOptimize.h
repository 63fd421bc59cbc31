#pragma once
// Light culling: each frame a light on another floor than the camera (its FloorHeight 2 units
// or more above or below the camera's height) is switched off without measuring anything;
// otherwise it is on while nearer the camera than VisibilityDistance and off while farther
// (exactly equal leaves it). Only the Light's enabled flag changes, never its object.
// toggleFloorLights swaps the lit floor when the player walks into its trigger volume.
#include "platform/core/Behaviour.h"
#include "platform/rendering/Light.h"

namespace sg {

class LightOptimize : public Behaviour {
public:
    Ref<GameObject> DistanceFromObject;  // unset: this object
    float VisibilityDistance = 0;        // world units
    float FloorHeight = 0;               // world height of this light's floor
    bool UseFloorHeight = false;
    float Distance = 0;  // last measured, world units
    Ref<Light> Lightcomponent;
    Ref<GameObject> MainCamera;
    float PlayerFloor = 0;  // last camera height seen

    static constexpr float kFloorReach = 2.0f;

    void Start() override;
    void Update() override;

    static void Describe(Registry& r);
};

class toggleFloorLights : public Behaviour {
public:
    Ref<GameObject> floorToActivate;
    Ref<GameObject> floorToDeactivate;

    void OnTriggerEnter(Collider& other) override;

    static void Describe(Registry& r);
};

}  // namespace sg

/*
 * Culls one light per component by the camera's position and swaps whole floors through trigger
 * volumes. Start resolves the light, the object to measure from and the camera once; Update then
 * reads the camera's position each frame and runs the floor test before the distance test. The two
 * classes share no state: one changes a Light's enabled flag, the other the active flag of two
 * objects.
 */
#include "horror/LightOptimize.h"

#include "platform/physics/Collider.h"

namespace sg {

void LightOptimize::Start() {
    Lightcomponent = GetComponent<Light>();
    // Update follows this reference without testing it, so an unset field has to be filled before
    // the first frame.
    if (!DistanceFromObject) DistanceFromObject = &gameObject();
    GameObject* camera = GameObject::FindWithTag("MainCamera");
    if (!camera) {
        // Nothing to measure from: the light keeps its state for good.
        Destroy(this);
        return;
    }
    MainCamera = camera;
}

void LightOptimize::Update() {
    // The camera found at the start may be removed later (quitting to the menu does): there is
    // nothing to cull against then.
    GameObject* camera = MainCamera.Get();
    if (!camera) return;
    Vector3 c = camera->transform().position();
    if (UseFloorHeight) {
        PlayerFloor = c.y;
        // Both ends count as another floor: with the camera at height 1.5, a floor strictly
        // between -0.5 and 3.5 goes on to the distance test, while one at exactly 3.5 is switched
        // off. The early return keeps the distance test from switching the light on again, and
        // leaves Distance at its last measured value.
        if (FloorHeight <= c.y - kFloorReach || FloorHeight >= c.y + kFloorReach) {
            Lightcomponent->SetEnabled(false);
            return;
        }
    }
    // Measured in all three dimensions, so height counts here even when UseFloorHeight is off.
    Distance = Vector3::Distance(c, DistanceFromObject->transform().position());
    if (Distance < VisibilityDistance) Lightcomponent->SetEnabled(true);
    if (Distance > VisibilityDistance) Lightcomponent->SetEnabled(false);
}

// Both floor references must be set, as they are followed without a test. Entering again repeats
// the same two calls, so the result does not depend on how often the player passes; going back to
// the other floor needs a second trigger with the two fields swapped.
void toggleFloorLights::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    floorToActivate->SetActive(true);
    floorToDeactivate->SetActive(false);
    AddTranscriptLine("horror", "lights follow to " + floorToActivate->Path());
}

void LightOptimize::Describe(Registry& r) {
    r.Component<LightOptimize>("LightOptimize")
        .Base<Behaviour>()
        .Doc(
            "Switches the Light on its object off on another floor than the camera (tagged "
            "\"MainCamera\") or beyond VisibilityDistance, on within it. Without a camera at the "
            "start it removes itself; a camera removed later stops the culling.")
        .Field("DistanceFromObject", &LightOptimize::DistanceFromObject,
               "object measured from; unset: this object")
        .Field("VisibilityDistance", &LightOptimize::VisibilityDistance,
               "world units; on nearer, off farther")
        .Field("FloorHeight", &LightOptimize::FloorHeight, "world height of this light's floor")
        .Field("UseFloorHeight", &LightOptimize::UseFloorHeight,
               "off while the floor is 2 units or more from the camera's height")
        .Field("Distance", &LightOptimize::Distance, "internal: last measured distance")
        .Names(FieldRole::State)
        .Field("Lightcomponent", &LightOptimize::Lightcomponent,
               "internal: the Light on the same object")
        .Field("MainCamera", &LightOptimize::MainCamera, "internal: the camera object")
        .Field("PlayerFloor", &LightOptimize::PlayerFloor, "internal: last camera height seen")
        .Names(FieldRole::State);
}

void toggleFloorLights::Describe(Registry& r) {
    r.Component<toggleFloorLights>("toggleFloorLights")
        .Base<Behaviour>()
        .Doc(
            "When a \"Player\" enters its trigger volume: shows floorToActivate, hides "
            "floorToDeactivate. Leaving does nothing.")
        .Field("floorToActivate", &toggleFloorLights::floorToActivate, "shown on entry")
        .Field("floorToDeactivate", &toggleFloorLights::floorToDeactivate, "hidden on entry");
}

}  // namespace sg

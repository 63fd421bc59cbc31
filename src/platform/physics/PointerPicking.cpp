// Clicks on objects: a press of pointer button 0 at the start of a frame casts the main camera's
// ray through the pointer and tells the behaviours of the object it hits (OnMouseDown).
#include <algorithm>

#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/rendering/Camera.h"

namespace sg {

void PhysicsWorld::OnFrameStart() {
    SyncPhase();
    if (world().input().GetMouseButtonDown(0)) PickAndClick(world().input().mousePosition());
}

bool PhysicsWorld::PickAndClick(const Vector2& screenPoint) {
    Camera* camera = Camera::main();
    if (!camera) return false;
    Ray ray = camera->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0));
    CameraValues view = camera->applied();
    float reach = std::max(0.0f, view.farClipPlane - view.nearClipPlane);
    RaycastHit hit;
    if (!Raycast(ray.origin(), ray.direction(), reach, Physics::DefaultRaycastLayers,
                 QueryTriggerInteraction::UseGlobal, &hit))
        return false;
    DeliverMouseDown(hit.collider->gameObject());
    return true;
}

void PhysicsWorld::DeliverMouseDown(GameObject& object) {
    if (!object.activeInHierarchy()) return;
    std::vector<Ref<Behaviour>> targets;
    for (const auto& c : object.components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) targets.emplace_back(b);
    for (const Ref<Behaviour>& ref : targets) {
        Behaviour* b = ref.Get();
        if (b && b->isActiveAndEnabled())
            world().Guard(b, "OnMouseDown", [b] { b->OnMouseDown(); });
    }
}

}  // namespace sg

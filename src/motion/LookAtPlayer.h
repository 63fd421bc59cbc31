#pragma once
// Keeps an object turned toward the player about the vertical axis, on the physics step. It
// may first leave its parent and then ride above it at `height`.
#include "platform/core/Behaviour.h"

namespace sg {

class LookAtPlayer : public Behaviour {
public:
    bool alignUp = false;        // stay `height` above the former parent
    float height = 1;            // units above the former parent
    bool detachOnStart = false;  // leave the parent before the first frame (keeping the placement)
    bool useSmothRotation = true;  // turn gradually (4 × the step per step) instead of at once
    Ref<Transform> parent;         // run time: the former parent, set only when detaching
    bool justY = false;            // force the pitch to 0
    Ref<GameObject>
        cameraMain;  // run time: the object tagged "Player", found before the first frame

    void Start() override;
    void FixedUpdate() override;

    static void Describe(Registry& r);
};

}  // namespace sg

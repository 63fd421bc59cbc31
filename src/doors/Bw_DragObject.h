#pragma once
// Picks up a physics object with the pointer: with left Alt held, the right button over the
// object takes it; while the button stays down the body follows the pointer at the depth it was
// taken at, and left Alt with the "Horizontal" / "Vertical" axes turns it.
#include "platform/core/Behaviour.h"

namespace sg {

class Camera;
class Rigidbody;

class Bw_DragObject : public Behaviour {
public:
    // The camera of every drag; when unset, the main camera serves.
    static Ref<Camera> Cam;
    Ref<Rigidbody> rigidboy;  // run time: the Rigidbody of this object
    float distanceZ = 0;      // depth of the pointer point while taken
    bool isTaken = false;
    Vector3 offset;  // body position minus the pointer point when taken
    Vector3 dir;     // not consulted

    void Start() override;
    void Update() override;

    static constexpr float kTurnSpeed = 100;  // degrees per second at full axis

    static void Describe(Registry& r);

private:
    Camera* View() const;
    Vector3 PointerPoint(const Camera& camera) const;
};

}  // namespace sg

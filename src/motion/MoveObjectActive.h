#pragma once
// Movers that place an object at a marker once, when they first start: MoveObjectActive also
// shows the object and hides it again `delay` seconds later; MoveObjectToPosition leaves its
// active state alone. Activating the carrier (from a story step, say) is what sets them off.
//
// Transcript lines (kind "motion"): "<object> placed at <marker>" and, for MoveObjectActive,
// "<object> hidden" when the delay is over.
#include "platform/core/Behaviour.h"

namespace sg {

class MoveObjectToPosition : public Behaviour {
public:
    Ref<GameObject> objectToMove;
    Ref<Transform> designatedPosition;  // the marker: world position and rotation

    void Start() override;

    static constexpr const char* kUnassigned =
        "ObjectToMove or DesignatedPosition is not assigned.";

    static void Describe(Registry& r);

protected:
    // Places objectToMove at the marker; false (with the warning) when either is unset.
    bool Place();
};

class MoveObjectActive : public MoveObjectToPosition {
public:
    float delay = 1.5f;  // seconds of scaled time the object stays shown

    void Start() override;

    static void Describe(Registry& r);

private:
    Routine HideLater();
};

}  // namespace sg

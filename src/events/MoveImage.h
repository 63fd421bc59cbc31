#pragma once
// Moves the anchored position of its UI object toward destinationPosition (x, y) and resizes it
// toward size, each at its own speed in units per second of scaled time. The MoveImage step
// configures it; the flags stay set, so it keeps holding the values once reached. The move is
// measured in three dimensions, so a non-zero destination z slows it and it never quite arrives.
#include "platform/core/Behaviour.h"

namespace sg {

class Registry;

class MoveImage : public Behaviour {
public:
    bool onMoving = false;
    bool onScaling = false;
    Vector3 destinationPosition;  // x and y: the target anchored position
    Vector2 size{100, 100};       // the target size
    float speed = 5;
    float scalingSpeed = 5;

    void Update() override;

    static void Describe(Registry& r);

private:
    bool warned_ = false;
};

}  // namespace sg

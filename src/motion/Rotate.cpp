/*
 * Turns an object a fixed step further about its own axes on each Update. With y at 1, that is 60
 * degrees a second at 60 frames per second, but 30 at 30.
 */
#include "motion/Rotate.h"

namespace sg {

void Rotate::Update() { transform().Rotate(Vector3(x, y, z), Space::Self); }

void Rotate::Describe(Registry& r) {
    r.Component<Rotate>("Rotate")
        .Base<Behaviour>()
        .Doc(
            "Spins its object about its own axes by (x, y, z) degrees every frame: per frame, not "
            "per second, so the speed follows the frame rate.")
        .Field("x", &Rotate::x, "degrees per frame about the own x axis")
        .Field("y", &Rotate::y, "degrees per frame about the own y axis")
        .Field("z", &Rotate::z, "degrees per frame about the own z axis");
}

}  // namespace sg

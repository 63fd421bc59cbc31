/*
 * Moves an object in its own horizontal plane from two input axes, read anew each frame.
 */
#include "combat/SimpleCube.h"

#include "platform/packages/InputRemapping.h"

namespace sg {

void SimpleCube::Update() {
    float h = InputRemap::GetAxis("Horizontal");
    float v = InputRemap::GetAxis("Vertical");
    // The two axes are not normalised together: at moveSpeed 5, full deflection on both gives (5,
    // 0, 5), about 7.07 units per second.
    transform().Translate(Vector3(h * moveSpeed, 0, v * moveSpeed) * Time::deltaTime(),
                          Space::Self);
}

void SimpleCube::Describe(Registry& r) {
    r.Component<SimpleCube>("SimpleCube")
        .Base<Behaviour>()
        .Doc(
            "Every frame moves its object by (\"Horizontal\", 0, \"Vertical\") × moveSpeed × the "
            "frame time in its own frame; the axes come from the input-remapping service when one "
            "is present, else from the platform's input.")
        .Field("moveSpeed", &SimpleCube::moveSpeed, "units per second at full deflection")
        .Field("jumpLimit", &SimpleCube::jumpLimit, "not read");
}

}  // namespace sg

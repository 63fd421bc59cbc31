#pragma once
// A button: pressing it runs the calls of its onClick scene event in order.
#include "platform/core/Component.h"
#include "platform/core/SceneEvent.h"

namespace sg {

class Registry;

class Button : public Behaviour {
public:
    SceneEvent onClick;
    bool interactable = true;

    // Runs onClick when the button is interactable (see isInteractable). A press made by its own
    // onClick is ignored with a warning, so a self-pressing button cannot recurse forever.
    void Press();
    // interactable, active and enabled, and no transparency group above it forbids interaction.
    bool isInteractable() const;

    static void Describe(Registry& r);

private:
    bool pressing_ = false;
};

}  // namespace sg

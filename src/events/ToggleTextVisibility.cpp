/*
 * Finds the Text beside it once at start, then inverts its enabled flag on each ToggleText call,
 * so two calls cancel out.
 */
#include "events/ToggleTextVisibility.h"

#include "platform/core/Behaviour.h"
#include "platform/ui/Text.h"

namespace sg {

void ToggleTextVisibility::Describe(Registry& r) {
    r.Component<ToggleTextVisibility>("ToggleTextVisibility")
        .Base<Behaviour>()
        .Doc("Flips the Text on its object on and off.")
        .Field("textComponent", &ToggleTextVisibility::textComponent,
               "the Text (taken from this object at start)")
        .Names(FieldRole::State)
        .Op("ToggleText", &ToggleTextVisibility::ToggleText);
}

void ToggleTextVisibility::Start() { textComponent = GetComponent<Text>(); }

void ToggleTextVisibility::ToggleText() {
    // An empty reference turns the call into a no-op.
    if (Text* t = textComponent.Get()) t->SetEnabled(!t->enabled());
}

}  // namespace sg

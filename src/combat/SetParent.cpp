/*
 * Reparents its object once, at start-up, and does nothing afterwards.
 */
#include "combat/SetParent.h"

namespace sg {

// target must be set by now, since it is dereferenced here.
void SetParent::Start() { transform().SetParent(&*target, true); }

void SetParent::Describe(Registry& r) {
    r.Component<SetParent>("SetParent")
        .Base<Behaviour>()
        .Doc(
            "Before its first frame makes its object a child of target, keeping its world "
            "position.")
        .Field("target", &SetParent::target, "the new parent");
}

}  // namespace sg

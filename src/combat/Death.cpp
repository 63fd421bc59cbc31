/*
 * Gives animation events and scene bindings two independent calls, one removing the object and one
 * activating another; neither triggers the other.
 */
#include "combat/Death.h"

namespace sg {

void Death::Dead() { Destroy(gameObject()); }

void Death::Dying() {
    // An unset reference makes the call do nothing.
    if (GameObject* d = dying.Get()) d->SetActive(true);
}

void Death::Describe(Registry& r) {
    r.Component<Death>("Death")
        .Base<Behaviour>()
        .Doc(
            "Dead destroys this object; Dying shows dying (when set). For animation events and "
            "bindings.")
        .Field("duration", &Death::duration, "not read")
        .Field("dying", &Death::dying, "object shown by Dying")
        .Op("Dead", &Death::Dead)
        .Op("Dying", &Death::Dying);
}

}  // namespace sg

/*
 * Heals a player that enters the trigger and uses up the pickup in the same call.
 */
#include "combat/HealingItem.h"

#include "combat/Status.h"
#include "platform/physics/Collider.h"

namespace sg {

void HealingItem::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player")) return;
    Status* status = other.GetComponent<Status>();
    // Without a Status on the entering object the pickup stays for a later entry.
    if (!status) return;
    status->Healing(amount);
    // Reached after any healing call, even at full health.
    Destroy(gameObject());
}

void HealingItem::Describe(Registry& r) {
    r.Component<HealingItem>("HealingItem")
        .Base<Behaviour>()
        .Doc(
            "A pickup on a trigger volume: a collider tagged \"Player\" with a Status that enters "
            "it "
            "heals amount (up to its maxHealth) and the pickup's object is destroyed.")
        .Field("amount", &HealingItem::amount, "hit points restored");
}

}  // namespace sg

/*
 * Finds an event object ahead of its transform and starts it on a button press. Update and
 * ActivateEvent each cast their own ray through LookedAt; Update keeps its result in showUi, which
 * OnGUI reads to draw the prompt.
 */
#include "events/PlayerActivateEvent.h"

#include "events/EventActivator.h"
#include "platform/core/Behaviour.h"
#include "platform/physics/Physics.h"

namespace sg {

void PlayerActivateEvent::Describe(Registry& r) {
    using P = PlayerActivateEvent;
    r.Component<PlayerActivateEvent>("PlayerActivateEvent")
        .Base<Behaviour>()
        .Doc(
            "The player's event key: a forward ray finds key-triggered events, shows \"[key] "
            "Check\" and starts them.")
        .Field("triggerKey", &P::triggerKey, "input button that starts an event")
        .Names(FieldRole::InputName)
        .Field("checkDistance", &P::checkDistance, "length of the forward ray in world units")
        .Field("player", &P::player, "the root of this object when empty; not read further")
        .Field("showUi", &P::showUi, "state: the prompt is shown")
        .Names(FieldRole::State)
        .Field("textStyle", &P::textStyle, "style of the prompt label")
        .Field("activateEvent", &P::activateEvent, "not read")
        .Field("spawnPointName", &P::spawnPointName, "not read")
        .Op("ActivateEvent", &P::ActivateEvent);
}

void PlayerActivateEvent::Start() {
    if (!player) player = transform().root();
}

GameObject* PlayerActivateEvent::LookedAt() const {
    RaycastHit hit;
    // Every layer takes part, so something standing in front of an event object can block the ray
    // to it.
    if (!Physics::Raycast(transform().position(), transform().forward(), &hit, checkDistance,
                          Physics::AllLayers))
        return nullptr;
    return hit.gameObject();
}

void PlayerActivateEvent::Update() {
    // This return leaves showUi as it was, which is why OnGUI tests globalFreeze as well.
    if (EventActivator::globalFreeze) return;
    if (Input::GetButtonDown(triggerKey)) ActivateEvent();
    GameObject* seen = LookedAt();
    showUi = seen && seen->CompareTag("TriggerEvent");
}

void PlayerActivateEvent::ActivateEvent() {
    // Casts again instead of relying on showUi, because this is also a registered operation and
    // Update tests the button before it refreshes showUi.
    GameObject* seen = LookedAt();
    if (!seen || !seen->CompareTag("TriggerEvent")) return;
    // The tag alone starts nothing: the object hit must itself carry an activator, and one with
    // another start condition is left alone.
    auto* activator = seen->GetComponent<EventActivator>();
    if (activator && activator->startCondition == StartConditions::KeyTrigger)
        activator->ActivateEvent();
}

void PlayerActivateEvent::OnGUI() {
    if (!showUi || EventActivator::globalFreeze) return;
    // Half the width of 100 is taken off the middle to centre the label: a 1280 by 720 screen
    // gives x 590, y 655.
    Rect rect(static_cast<float>(Screen::width() / 2 - 50),
              static_cast<float>(Screen::height() - 65), 100, 50);
    GUI::Label(rect, PromptText(), textStyle);
}

}  // namespace sg

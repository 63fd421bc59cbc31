/*
 * Enables or disables the player's controller and input components, and provides a component that
 * switches its own object off. The two switches share PlayerSwitch::Refresh, run from Start and
 * each Update: it finds the player, takes both components anew and, with PC set, applies the
 * direction chosen in the constructor. StopAll and MoveAll work on the stored references and skip
 * a null one.
 */
#include "events/PlayerSwitches.h"

#include "platform/core/Behaviour.h"
#include "platform/packages/ThirdPersonController.h"
#include "platform/packages/ThirdPersonInput.h"

namespace sg {

namespace {
// One description serves both switches because their fields and operations come from PlayerSwitch.
// T is the concrete type, so that each registers as a component of its own.
template <class T>
void DescribeSwitch(Registry& r, const char* name, const char* doc) {
    r.Component<T>(name)
        .template Base<Behaviour>()
        .Doc(doc)
        .Field("m_controller", &T::m_controller,
               "the player's ThirdPersonController (taken every frame)")
        .Names(FieldRole::State)
        .Field("m_input", &T::m_input, "the player's ThirdPersonInput (taken every frame)")
        .Names(FieldRole::State)
        .Field("player", &T::player,
               "the story player; the first object tagged \"Player\" when unset")
        .Field("PC", &T::PC, "act on its own every frame")
        .Op("StopAll", &T::StopAll)
        .Op("MoveAll", &T::MoveAll);
}
}  // namespace

void vPlayerStop::Describe(Registry& r) {
    DescribeSwitch<vPlayerStop>(
        r, "vPlayerStop", "With PC set, keeps the player stopped while this object is active.");
}

void vPlayerStart::Describe(Registry& r) {
    DescribeSwitch<vPlayerStart>(r, "vPlayerStart",
                                 "With PC set, keeps the player free while this object is active.");
}

void PlayerSwitch::Refresh() {
    // The search by tag runs only while player is empty, so a player that was assigned or found
    // earlier is kept.
    if (!player) player = GameObject::FindWithTag("Player");
    // Without a player the dereference is reported by the platform and nothing else happens.
    m_controller = player->GetComponent<ThirdPersonController>();
    m_input = player->GetComponent<ThirdPersonInput>();
    // The references are taken before this test, so StopAll and MoveAll have current components to
    // work on even when PC is off.
    if (!PC) {
        Debug::Log("Game normally saved ");
        return;
    }
    // Applied again on every Update, so a component that other code switches back is corrected a
    // frame later. If a stopping and a releasing switch are both active, the one that updates last
    // wins.
    if (stops_)
        StopAll();
    else
        MoveAll();
}

void PlayerSwitch::StopAll() {
    // Each component is tested on its own, so a player that has just one of them is still
    // switched.
    if (ThirdPersonController* c = m_controller.Get()) c->SetEnabled(false);
    if (ThirdPersonInput* i = m_input.Get()) i->SetEnabled(false);
}

void PlayerSwitch::MoveAll() {
    if (ThirdPersonController* c = m_controller.Get()) c->SetEnabled(true);
    if (ThirdPersonInput* i = m_input.Get()) i->SetEnabled(true);
}

void vPlayerMove::Describe(Registry& r) {
    r.Component<vPlayerMove>("vPlayerMove")
        .Base<Behaviour>()
        .Doc(
            "Finds the player, then switches its own object off on the frame after each "
            "activation.")
        .Field("player", &vPlayerMove::player,
               "the story player; the first object tagged \"Player\" when unset")
        .Op("StopAll", &vPlayerMove::StopAll)
        .Op("MoveAll", &vPlayerMove::MoveAll)
        .Op("Delay", &vPlayerMove::Delay);
}

void vPlayerMove::Start() {
    if (!player) player = GameObject::FindWithTag("Player");
}

void vPlayerMove::Update() {
    // Start runs once, perhaps before a player exists, so the search is repeated on each
    // activation while the field is empty.
    if (!player) player = GameObject::FindWithTag("Player");
    gameObject().SetActive(false);
}

void vPlayerMove::StopAll() { Debug::Log("Dialog: "); }
void vPlayerMove::MoveAll() { Debug::Log("Dialog: "); }

Routine vPlayerMove::Delay() {
    // Waits 0.1 s before the same switch-off that Update does at once.
    co_await Seconds(0.1);
    gameObject().SetActive(false);
}

}  // namespace sg

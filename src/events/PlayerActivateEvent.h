#pragma once
// Sits on the player (or an object that moves and turns with it): casts a short ray ahead every
// frame, shows the prompt "[" + triggerKey + "] Check" while it meets a key-triggered event, and
// starts that event when the trigger button goes down. Does nothing while globalFreeze is set.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/ui/GUI.h"

namespace sg {

class EventActivator;
class Registry;
class Transform;

class PlayerActivateEvent : public Behaviour {
public:
    std::string triggerKey = "e";       // input button that starts an event; shown in the prompt
    float checkDistance = 1.5f;         // length of the forward ray, world units
    Ref<Transform> player;              // the root of this object when empty; not read further
    bool showUi = false;                // state: the prompt is shown
    GUIStyle textStyle;                 // style of the prompt label
    Ref<EventActivator> activateEvent;  // not read
    std::string spawnPointName;         // not read

    void ActivateEvent();

    void Start() override;
    void Update() override;
    void OnGUI() override;

    std::string PromptText() const { return "[" + triggerKey + "] Check"; }

    static void Describe(Registry& r);

private:
    GameObject* LookedAt() const;
};

}  // namespace sg

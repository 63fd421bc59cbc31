#pragma once
// A story event: one object with an EventActivator and, on the same object, its steps (the
// EventSetting behaviours, in component order). The activator decides when the event starts,
// freezes the player while it runs, holds the current step (runEvent) and ends the event.
//
// Steps are run by the activator's driver: a step that asks for the next one while a step of
// the same event is being run has its request queued and run once that step returns, so a run
// of immediate steps of any length uses constant stack and keeps the order of effects. One event
// runs at most kStepBudgetPerFrame steps per frame; past that it rests until the next frame.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace sg {

class EventSetting;
class GameObject;
class Image;
class Registry;
class Text;
class Transform;

enum class StartConditions {
    KeyTrigger = 0,
    Collide = 1,
    TriggerEnter = 2,
    AutoStart = 3,
    None = 4
};

class EventActivator : public Behaviour {
public:
    EventActivator();

    int runEvent = 0;  // current step; 0 when idle
    StartConditions startCondition = StartConditions::KeyTrigger;
    bool lookAtPlayer = false;  // turn toward the player for 1 s at start
    bool lockYAngle = false;    // that turn is about the vertical axis only
    bool onLooking = false;     // state: the turn is in progress
    bool freezePlayerDuringEvent = false;
    bool eventRunning = false;  // state: started by ActivateEvent(Id)
    Ref<Transform> mainPlayer;  // the scene's, or found by tag "Player"
    Ref<GameObject> audios;     // tag "Audiosource" when empty; not used
    Ref<GameObject> tombol;     // tag "Tombol"; hidden while frozen
    Ref<GameObject> tombol2;    // tag "Tombol2"; shown while frozen
    Ref<GameObject> moving;     // tag "Moving"; shown while frozen
    Ref<Text> DialogText;       // default text display of the dialogue steps
    Ref<Image> textBoxVar;      // default dialogue box
    Ref<Text> nameText;         // default speaker-name display

    // Raised by any freezing event, cleared by the end of any freezing event: one flag, no count.
    static inline bool globalFreeze = false;

    static constexpr int kStepBudgetPerFrame = 10000;

    void ActivateEvent();
    void ActivateTrigger();
    void ActivateEventId(int id);
    void EndEvent();
    void FreezePlayer();
    void FindPlayer();

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnCollisionEnter(Collision& collision) override;

    // The step list, in component order.
    int StepCount() const;
    EventSetting* StepAt(int index) const;
    // Runs step `index`. An index outside the step list is logged as an error and ends the event.
    void RunStep(int index);
    void RunStep(EventSetting& step);
    // Continues a chain that rested on the step budget (called at the start of the next frame).
    void ContinueChain();
    bool resting() const { return !driving_ && !pending_.empty(); }

    static void Describe(Registry& r);

private:
    Routine TurnToPlayer();
    void Drive();
    const std::vector<Ref<EventSetting>>& Steps() const;

    std::vector<Ref<EventSetting>> pending_;  // steps asked for and not yet run (a stack)
    bool driving_ = false;
    long long budgetFrame_ = -1;
    int budgetUsed_ = 0;
    bool budgetWarned_ = false;

    // Step list cache, valid while the object's component list has the same size and last entry.
    mutable std::vector<Ref<EventSetting>> steps_;
    mutable size_t stepsComponentCount_ = 0;
    mutable uint32_t stepsLastSlot_ = 0, stepsLastGeneration_ = 0;
};

}  // namespace sg

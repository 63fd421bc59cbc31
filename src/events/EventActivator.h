#pragma once
// A story event: one object with an EventActivator and, on the same object, its steps (the
// EventSetting behaviours, in component order). The activator decides when the event starts,
// freezes the player while it runs, holds the current step (runEvent) and ends the event.
//
// Steps nest as calls: a step that advances, jumps or (through a message) runs another step runs
// it inside its own call, so effects come in the order of a chain of calls and a chain that calls
// back into an event sees that event as it stands at that moment. The stack stays bounded: past
// kNestingLimit steps on the stack (over all events) a step is held until the stack has unwound
// to the outermost step and runs from there, in the same frame; for the usual chains, whose steps
// advance as their last act, the order of effects is the same. One event runs at most
// kStepBudgetPerFrame steps per frame, and all events together at most kSharedStepBudgetPerFrame;
// past either an event rests (with one warning per run) and goes on next frame, whether or not its
// object is active, so neither one runaway loop nor many copies of one ever stall the game.
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"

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
    static constexpr int kSharedStepBudgetPerFrame = 100000;
    static constexpr int kNestingLimit = 64;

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
    // "Event 'Path': step index 7 is outside the step list (2 steps)".
    std::string StepIndexError(int index) const;
    // The index of `step` in the step list, or -1.
    int IndexOf(const EventSetting& step) const;
    // Runs step `index`. An index outside the step list is logged as an error and ends the event.
    void RunStep(int index);
    void RunStep(EventSetting& step);
    // Continues a chain that rested on the step budget; the activator schedules it for the next
    // frame itself.
    void ContinueChain();
    bool resting() const { return !resting_.empty(); }

    static void Describe(Registry& r);
    static void ResetClassState();

private:
    struct HeldStep {
        Ref<EventActivator> activator;
        Ref<EventSetting> step;
    };

    Routine TurnToPlayer();
    void RunNow(EventSetting& step);
    void Rest(EventSetting& step);
    static void RunHeld();
    const std::vector<Ref<EventSetting>>& Steps() const;

    // Steps on the stack now, over all events, and the steps held past the nesting limit (a
    // stack: the next to run is at the back).
    static inline int nesting_ = 0;
    static inline std::vector<HeldStep> held_;
    // Steps run this frame over all events, and whether running out of them was reported.
    static inline long long sharedBudgetFrame_ = -1;
    static inline int sharedBudgetUsed_ = 0;
    static inline bool sharedBudgetWarned_ = false;

    std::vector<Ref<EventSetting>> resting_;  // steps asked for past the budget, in order
    long long budgetFrame_ = -1;
    int budgetUsed_ = 0;
    bool budgetWarned_ = false;
    // ContinueChain is scheduled (kept here: asking the world would search every scheduled call).
    bool continueScheduled_ = false;

    // Step list cache, valid while the object's component list has the same size and last entry.
    mutable std::vector<Ref<EventSetting>> steps_;
    mutable size_t stepsComponentCount_ = 0;
    mutable uint32_t stepsLastSlot_ = 0, stepsLastGeneration_ = 0;
};

}  // namespace sg

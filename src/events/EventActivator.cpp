/*
 * Drives one event through its steps. A start sets the run state and enters RunStep, which either
 * calls RunNow inside the current step or puts the step on held_ for the outermost RunHeld loop.
 * RunNow charges the frame budgets and dispatches; a step over budget goes to Rest, which
 * schedules ContinueChain. Steps call back into RunStep to go on and into EndEvent to finish.
 * nesting_, held_, the shared budget and globalFreeze belong to the class, so one event's run
 * affects the others.
 */
#include "events/EventActivator.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "events/EventSetting.h"
#include "events/EventTrace.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sg {

namespace {
// How the next ActivateEvent was asked for, for the event trace: set by the activator's own
// entry points just before they call it, and taken by it at once, so that an event started from
// inside that one's steps is not credited with it. A direct call (a button, a message, the
// player's event key) finds it null.
const char* startedBy = nullptr;

std::string StartMode(const EventActivator& a, const char* how) {
    if (how) return how;
    // The player's event key calls ActivateEvent itself.
    return a.startCondition == StartConditions::KeyTrigger ? "KeyTrigger" : "ActivateEvent";
}
}  // namespace

// The name ContinueChain registered here is also the string that Rest gives to Invoke and EndEvent
// to CancelInvoke; rename them together.
void EventActivator::Describe(Registry& r) {
    r.Enum<StartConditions>("StartConditions", {{"KeyTrigger", StartConditions::KeyTrigger},
                                                {"Collide", StartConditions::Collide},
                                                {"TriggerEnter", StartConditions::TriggerEnter},
                                                {"AutoStart", StartConditions::AutoStart},
                                                {"None", StartConditions::None}});
    r.Component<EventActivator>("EventActivator")
        .Base<Behaviour>()
        .Doc("Starts the event of its object (the EventSetting steps beside it) and ends it.")
        .Field("runEvent", &EventActivator::runEvent, "index of the current step; 0 when idle")
        .Names(FieldRole::State)
        .Field("startCondition", &EventActivator::startCondition,
               "how the event starts: KeyTrigger, Collide, TriggerEnter, AutoStart or None")
        .Field("lookAtPlayer", &EventActivator::lookAtPlayer,
               "turn toward the player for 1 s at start")
        .Field("lockYAngle", &EventActivator::lockYAngle,
               "that turn is about the vertical axis only")
        .Field("onLooking", &EventActivator::onLooking, "state: turning toward the player")
        .Names(FieldRole::State)
        .Field("freezePlayerDuringEvent", &EventActivator::freezePlayerDuringEvent,
               "hide the player and raise globalFreeze while the event runs")
        .Field("eventRunning", &EventActivator::eventRunning,
               "state: started by ActivateEvent or ActivateEventId")
        .Names(FieldRole::State)
        .Field("mainPlayer", &EventActivator::mainPlayer,
               "the player; found by tag \"Player\" when empty")
        .Field("audios", &EventActivator::audios,
               "found by tag \"Audiosource\" when empty; not used")
        .Field("tombol", &EventActivator::tombol,
               "found by tag \"Tombol\" when empty; hidden while frozen")
        .Field("tombol2", &EventActivator::tombol2,
               "found by tag \"Tombol2\" when empty; shown while frozen")
        .Field("moving", &EventActivator::moving,
               "found by tag \"Moving\" when empty; shown while frozen")
        .Field("DialogText", &EventActivator::DialogText,
               "default text display of the dialogue steps")
        .Field("textBoxVar", &EventActivator::textBoxVar, "default dialogue box")
        .Field("nameText", &EventActivator::nameText, "default speaker-name display")
        .Op("ActivateEvent", &EventActivator::ActivateEvent)
        .Op("ActivateTrigger", &EventActivator::ActivateTrigger)
        .Op("ActivateEventId", &EventActivator::ActivateEventId)
        .Op("EndEvent", &EventActivator::EndEvent)
        .Op("FreezePlayer", &EventActivator::FreezePlayer)
        .Op("FindPlayer", &EventActivator::FindPlayer)
        .Op("ContinueChain", &EventActivator::ContinueChain);
}

// ---------------------------------------------------------------- starting and ending

void EventActivator::Start() {
    // References set in the scene win over the tag search, and the freeze code skips those still
    // empty. mainPlayer is not looked up here; TurnToPlayer does that through FindPlayer.
    if (!audios) audios = GameObject::FindWithTag("Audiosource");
    if (!tombol) tombol = GameObject::FindWithTag("Tombol");
    if (!tombol2) tombol2 = GameObject::FindWithTag("Tombol2");
    if (!moving) moving = GameObject::FindWithTag("Moving");
    if (startCondition == StartConditions::AutoStart) {
        // Runs step 0 as it stands: no running check, eventRunning stays false, no turn.
        if (EventTraceOn()) TraceEventStart(*this, "AutoStart");
        if (freezePlayerDuringEvent) FreezePlayer();
        RunStep(0);
    }
    if (startCondition == StartConditions::KeyTrigger) gameObject().tag = "TriggerEvent";
}

void EventActivator::ActivateEvent() {
    // Taken before the running check, so a refused start cannot leave its label behind for the
    // next one.
    const char* how = std::exchange(startedBy, nullptr);
    // runEvent covers an AutoStart event past step 0, whose eventRunning stays false; eventRunning
    // covers a started event that is still on step 0.
    if (runEvent > 0 || eventRunning) return;
    if (EventTraceOn()) TraceEventStart(*this, StartMode(*this, how));
    if (lookAtPlayer) {
        if (gameObject().activeInHierarchy())
            StartCoroutine(TurnToPlayer());
        else
            Debug::LogError("Event '" + gameObject().Path() +
                            "' is inactive; it cannot turn toward the player");
    }
    if (freezePlayerDuringEvent) FreezePlayer();
    // Set before the step runs: a chain of immediate steps can reach EndEvent inside RunStep, and
    // a later assignment would mark the finished event as running and block its next start.
    eventRunning = true;
    RunStep(0);
}

void EventActivator::ActivateTrigger() {
    if (startCondition != StartConditions::KeyTrigger) return;
    startedBy = "KeyTrigger";
    ActivateEvent();
}

void EventActivator::ActivateEventId(int id) {
    // The activator is left as it stands: another event may hold the freeze.
    if (!StepAt(id)) {
        Debug::LogError(StepIndexError(id) + "; ActivateEventId runs nothing");
        return;
    }
    if (EventTraceOn()) TraceEventStart(*this, "ActivateEventId " + std::to_string(id));
    // NextEvent counts from runEvent, so it must hold id before the step runs: with id 3 the
    // following step is 4, not 1. There is no running check, so a running event can be moved this
    // way.
    runEvent = id;
    eventRunning = true;
    if (freezePlayerDuringEvent) FreezePlayer();
    RunStep(id);
}

// The trace line is written only when the flag rises; a second call repeats just the hiding and
// showing.
void EventActivator::FreezePlayer() {
    if (!globalFreeze && EventTraceOn()) TraceFreeze(true, *this);
    globalFreeze = true;
    if (Transform* p = mainPlayer.Get()) p->gameObject().SetActive(false);
    if (GameObject* g = tombol.Get()) g->SetActive(false);
    if (GameObject* g = tombol2.Get()) g->SetActive(true);
    if (GameObject* g = moving.Get()) g->SetActive(true);
}

void EventActivator::EndEvent() {
    if (EventTraceOn()) TraceEventEnd(*this);
    // An event that does not freeze leaves the flag and the player alone, since another event may
    // still hold them.
    if (freezePlayerDuringEvent) {
        if (globalFreeze && EventTraceOn()) TraceFreeze(false, *this);
        globalFreeze = false;
        if (Transform* p = mainPlayer.Get()) p->gameObject().SetActive(true);
        if (GameObject* g = tombol.Get()) g->SetActive(true);
        if (GameObject* g = tombol2.Get()) g->SetActive(false);
        if (GameObject* g = moving.Get()) g->SetActive(false);
    }
    runEvent = 0;
    eventRunning = false;
    budgetWarned_ = false;
    // A chain resting on the budget is over.
    if (!resting_.empty()) {
        // The flag must drop together with the scheduled call: left true, it would make the next
        // Rest skip Invoke, and the steps would stay queued.
        resting_.clear();
        CancelInvoke("ContinueChain");
        continueScheduled_ = false;
    }
}

void EventActivator::FindPlayer() {
    if (mainPlayer) return;
    if (GameObject* p = GameObject::FindWithTag("Player")) mainPlayer = &p->transform();
}

// ---------------------------------------------------------------- turning and contacts

Routine EventActivator::TurnToPlayer() {
    // The coroutine just times the turn: it raises onLooking for a second while Update does the
    // rotating. Without a player the flag stays down.
    FindPlayer();
    if (mainPlayer) {
        onLooking = true;
        co_await Seconds(1);
        onLooking = false;
    } else {
        co_await Seconds(0.01);
    }
}

void EventActivator::Update() {
    if (!onLooking) return;
    Transform* player = mainPlayer.Get();
    if (!player) return;
    Vector3 d = player->position() - transform().position();
    if (lockYAngle) d.y = 0;
    // Without an offset there is no direction to face. The limit is on the squared length, so it
    // means a distance under 0.00001; lockYAngle can reach it when the player is straight above.
    if (d.sqrMagnitude() < 1e-10f) return;
    // A share of the remaining angle is covered per frame, so the turn slows as it closes: a 0.01
    // s frame goes 0.2 of the way, and frames of 0.05 s or longer are capped at 1 and land on the
    // target.
    float t = std::min(Time::deltaTime() * 20.0f, 1.0f);
    transform().SetRotation(
        Quaternion::Slerp(transform().rotation(), Quaternion::LookRotation(d, Vector3::up), t));
}

void EventActivator::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player") || startCondition != StartConditions::TriggerEnter) return;
    startedBy = "TriggerEnter";
    ActivateEvent();
}

// Unlike the trigger, a contact is not checked for the Player tag.
void EventActivator::OnCollisionEnter(Collision&) {
    if (startCondition != StartConditions::Collide) return;
    startedBy = "Collide";
    ActivateEvent();
}

// ---------------------------------------------------------------- the driver

const std::vector<Ref<EventSetting>>& EventActivator::Steps() const {
    // The list has a last entry because this activator is itself on the object. Size alone would
    // miss a removal paired with an addition at the end, so the last entry is compared too, by
    // slot and generation rather than by address, which a new component could reuse.
    const auto& comps = gameObject().components();
    const Component* last = comps.back().get();
    if (comps.size() != stepsComponentCount_ || last->handleSlot() != stepsLastSlot_ ||
        last->handleGeneration() != stepsLastGeneration_) {
        steps_.clear();
        for (const auto& c : comps)
            if (auto* s = dynamic_cast<EventSetting*>(c.get())) steps_.emplace_back(s);
        stepsComponentCount_ = comps.size();
        stepsLastSlot_ = last->handleSlot();
        stepsLastGeneration_ = last->handleGeneration();
    }
    return steps_;
}

int EventActivator::StepCount() const { return static_cast<int>(Steps().size()); }

EventSetting* EventActivator::StepAt(int index) const {
    const auto& steps = Steps();
    if (index < 0 || index >= static_cast<int>(steps.size())) return nullptr;
    return steps[static_cast<size_t>(index)].Get();
}

int EventActivator::IndexOf(const EventSetting& step) const {
    const auto& steps = Steps();
    for (size_t k = 0; k < steps.size(); ++k)
        if (steps[k].Get() == &step) return static_cast<int>(k);
    return -1;
}

std::string EventActivator::StepIndexError(int index) const {
    int n = StepCount();
    return "Event '" + gameObject().Path() + "': step index " + std::to_string(index) +
           " is outside the step list (" + std::to_string(n) + (n == 1 ? " step" : " steps") + ")";
}

void EventActivator::RunStep(int index) {
    EventSetting* step = StepAt(index);
    if (!step) {
        // Ending here keeps a bad index from leaving the event marked as running with the player
        // frozen.
        Debug::LogError(StepIndexError(index) + "; the event ends");
        EndEvent();
        return;
    }
    RunStep(*step);
}

void EventActivator::RunStep(EventSetting& step) {
    // The outermost step goes through held_ as well, so RunHeld is the loop at the bottom of the
    // stack. With the limit at 64, steps 1 to 64 of a chain nest; step 65 is held until they have
    // returned and then runs with nesting_ back at 0.
    if (nesting_ > 0 && nesting_ < kNestingLimit) return RunNow(step);
    held_.push_back({Ref<EventActivator>(this), Ref<EventSetting>(&step)});
    if (nesting_ == 0) RunHeld();
}

void EventActivator::RunHeld() {
    while (!held_.empty()) {
        HeldStep next = held_.back();
        held_.pop_back();
        // Marks where the entries added by this step begin, so older ones below keep their place.
        // If a step holds B and then C above an older X, the stack X, B, C becomes X, C, B, and B
        // runs next.
        size_t mark = held_.size();
        // Looked up only now, since either object may be gone after the hold; such an entry is
        // dropped.
        EventActivator* a = next.activator.Get();
        EventSetting* step = next.step.Get();
        if (a && step) a->RunNow(*step);
        // Steps held by that one, oldest first: the order a deeper stack would have run them in.
        if (held_.size() > mark + 1)
            std::reverse(held_.begin() + static_cast<long>(mark), held_.end());
    }
}

void EventActivator::RunNow(EventSetting& step) {
    long long frame = Time::frameCount();
    if (budgetFrame_ != frame) {
        budgetFrame_ = frame;
        budgetUsed_ = 0;
    }
    if (sharedBudgetFrame_ != frame) {
        sharedBudgetFrame_ = frame;
        sharedBudgetUsed_ = 0;
    }
    // Behind a resting chain, a new request waits its turn.
    if (budgetUsed_ >= kStepBudgetPerFrame || sharedBudgetUsed_ >= kSharedStepBudgetPerFrame ||
        !resting_.empty())
        return Rest(step);
    // Charged after the check, so exactly 10000 steps of one event pass in a frame and the next
    // one rests. A resting step costs nothing until it runs.
    ++budgetUsed_;
    ++sharedBudgetUsed_;
    // Branches name where they jump in a line of their own.
    if (EventTraceOn() && step.type != ParametersType::GoToEvent &&
        step.type != ParametersType::ConditionCheck)
        TraceEventStep(step);
    ++nesting_;
    // As the frame loop would report it, naming this step; the chain rests on the failed step.
    try {
        step.Dispatch();
    } catch (const std::exception& e) {
        Debug::LogError(step.LogPrefix() + " (Activate): " + e.what());
    } catch (...) {
        Debug::LogError(step.LogPrefix() + " (Activate): unknown error");
    }
    // Reached after a throw too. With nesting_ stuck above 0, RunStep would not start RunHeld
    // again and held steps would stay unrun.
    --nesting_;
}

void EventActivator::Rest(EventSetting& step) {
    // The event's own budget is reported ahead of the shared one. A step that rests merely because
    // others are queued before it matches neither case and gives no warning.
    if (budgetUsed_ >= kStepBudgetPerFrame) {
        if (!budgetWarned_) {
            budgetWarned_ = true;
            Debug::LogWarning("Event '" + gameObject().Path() + "' ran " +
                              std::to_string(kStepBudgetPerFrame) +
                              " steps in one frame; it rests and goes on next frame");
        }
    } else if (sharedBudgetUsed_ >= kSharedStepBudgetPerFrame && !sharedBudgetWarned_) {
        sharedBudgetWarned_ = true;
        Debug::LogWarning("Events ran " + std::to_string(kSharedStepBudgetPerFrame) +
                          " steps in one frame; event '" + gameObject().Path() +
                          "' and those after it rest and go on next frame");
    }
    resting_.emplace_back(&step);
    // A scheduled call runs on inactive objects too, and a delay of 0 is never lost to a time
    // scale of 0.
    if (!continueScheduled_) {
        continueScheduled_ = true;
        Invoke("ContinueChain", 0);
    }
}

void EventActivator::ContinueChain() {
    // Lowered first, so that a step resting again during this call can schedule the next one.
    continueScheduled_ = false;
    std::vector<Ref<EventSetting>> due;
    // resting_ must be empty before the loop, because RunNow sends a step to rest while anything
    // is queued. If the first step uses up the budget again, the later ones join the queue behind
    // it.
    due.swap(resting_);
    for (auto& ref : due)
        if (EventSetting* step = ref.Get()) RunStep(*step);
}

void EventActivator::ResetClassState() {
    globalFreeze = false;
    nesting_ = 0;
    held_.clear();
    // The -1 makes the first step afterwards start a fresh shared count.
    sharedBudgetFrame_ = -1;
    sharedBudgetUsed_ = 0;
    sharedBudgetWarned_ = false;
}

}  // namespace sg

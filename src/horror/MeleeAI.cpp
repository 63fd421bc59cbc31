/*
 * Gives story steps direct control over an enemy by pairing two separate things: the agent's stop
 * flag, changed through Stop and Resume, and the controller's state. Operations that touch only
 * the state leave a stopped agent stopped. The delayed resume runs as a coroutine, and a shared
 * counter tracks how many are still waiting.
 */
#include "horror/MeleeAI.h"

#include "platform/packages/NavAgent.h"

namespace sg {

namespace {
// Counts up on construction and down on destruction, so a sequence is counted out even if it is
// dropped in the middle of its wait. Holding the shared_ptr keeps the counter alive should the
// enemy go first; copying is barred because a copy would count down without having counted up.
struct CountedOut {
    std::shared_ptr<int> count;
    explicit CountedOut(std::shared_ptr<int> c) : count(std::move(c)) { ++*count; }
    CountedOut(const CountedOut&) = delete;
    CountedOut& operator=(const CountedOut&) = delete;
    ~CountedOut() { --*count; }
};
}  // namespace

const char* MeleeAIStateName(MeleeAIState state) {
    switch (state) {
        case MeleeAIState::Idle:
            return "idle";
        case MeleeAIState::Patrol:
            return "patrol";
        case MeleeAIState::Chase:
            return "chase";
    }
    return "unknown";
}

void MeleeAI::Note(const char* what) const {
    AddTranscriptLine("horror", gameObject().Path() + " " + what);
}

void MeleeAI::Diam() {
    Stop();
    state = MeleeAIState::Idle;
    Note("stands still");
    Jalanlagi();
}

void MeleeAI::Jalanlagi() { StartCoroutine(ResumeAfterWait()); }

// The state is not checked after the wait: Diam at 0 s and again at 20 s resumes at 55 s and at 75
// s, and an Aggro at 30 s turns back into a patrol at 55 s.
Routine MeleeAI::ResumeAfterWait() {
    CountedOut pending(pending_);
    co_await Seconds(kResumeDelay);
    Resume();
    state = MeleeAIState::Patrol;
    Note("walks its patrol again");
}

void MeleeAI::Diamsaja() {
    Stop();
    state = MeleeAIState::Idle;
    Note("stands still");
}

void MeleeAI::Jalan() {
    Resume();
    state = MeleeAIState::Patrol;
    Note("walks its patrol");
}

void MeleeAI::Jalanterus() {
    state = MeleeAIState::Patrol;
    Note("patrols");
}

void MeleeAI::Aggro() {
    state = MeleeAIState::Chase;
    Note("gives chase");
}

void MeleeAI::Describe(Registry& r) {
    r.Component<MeleeAI>("MeleeAI")
        .Base<MeleeAIController>()
        .Doc(
            "The package's melee enemy with the story's controls: Diam (stop, idle, resume "
            "patrol 55 s later), Jalanlagi (that resume alone), Diamsaja (stop, idle), Jalan "
            "(release, patrol), Jalanterus (patrol, stop flag untouched), Aggro (chase, stop flag "
            "untouched).")
        .Op("Diam", &MeleeAI::Diam)
        .Op("Jalanlagi", &MeleeAI::Jalanlagi)
        .Op("Diamsaja", &MeleeAI::Diamsaja)
        .Op("Jalan", &MeleeAI::Jalan)
        .Op("Jalanterus", &MeleeAI::Jalanterus)
        .Op("Aggro", &MeleeAI::Aggro);
}

}  // namespace sg

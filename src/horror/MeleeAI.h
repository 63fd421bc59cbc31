#pragma once
// The game's melee enemy: the player package's controller plus the operations that story steps
// and buttons use to freeze an enemy, send it back to its patrol, or set it chasing.
//   Diam        stop and idle; a resume follows 55 s of game time later (each call its own)
//   Jalanlagi   that resume on its own: waits 55 s, then releases the agent and patrols
//   Diamsaja    stop and idle, no resume
//   Jalan       release the agent and patrol
//   Jalanterus  patrol; a stopped agent stays stopped
//   Aggro       chase; a stopped agent stays stopped
// Nothing cancels a pending resume, except the end of the enemy's object.
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/packages/MeleeAIController.h"

namespace sg {

class MeleeAI : public MeleeAIController {
public:
    static constexpr double kResumeDelay = 55.0;  // seconds of game time

    void Diam();
    void Jalanlagi();
    void Diamsaja();
    void Jalan();
    void Jalanterus();
    void Aggro();

    // Resume sequences started and not yet ended.
    int pendingResumes() const { return *pending_; }

    static void Describe(Registry& r);

private:
    Routine ResumeAfterWait();
    void Note(const char* what) const;

    // Shared with the running sequences, which count themselves out when they end, however
    // they end.
    std::shared_ptr<int> pending_ = std::make_shared<int>(0);
};

// "idle", "patrol" or "chase".
const char* MeleeAIStateName(MeleeAIState state);

}  // namespace sg

/*
 * Fills the reflection registry for the packages: enum value names first, then the components,
 * each through its own static Describe, and last the ads dump section.
 */
#include "platform/packages/RegisterPackages.h"

#include "platform/core/Reflection.h"
#include "platform/core/World.h"
#include "platform/packages/AdsService.h"
#include "platform/packages/MeleeAIController.h"
#include "platform/packages/NavAgent.h"
#include "platform/packages/ThirdPersonController.h"
#include "platform/packages/ThirdPersonGameController.h"
#include "platform/packages/ThirdPersonHUD.h"
#include "platform/packages/ThirdPersonInput.h"

namespace sg {

void RegisterPackages(Registry& r) {
    // The strings are registered separately from the enumerators, so renaming an enumerator in C++
    // does not change its registered name.
    r.Enum<MeleeAIState>("MeleeAIState", {{"Idle", MeleeAIState::Idle},
                                          {"Patrol", MeleeAIState::Patrol},
                                          {"Chase", MeleeAIState::Chase}});
    r.Enum<AdOutcome>("AdOutcome", {{"Watched", AdOutcome::Watched},
                                    {"Skipped", AdOutcome::Skipped},
                                    {"Unavailable", AdOutcome::Unavailable}});
    ThirdPersonController::Describe(r);
    ThirdPersonInput::Describe(r);
    ThirdPersonHUD::Describe(r);
    ThirdPersonGameController::Describe(r);
    NavAgent::Describe(r);
    MeleeAIController::Describe(r);

    // Ads add an enum and this dump function, passed by address, but no component description.
    r.Module("ads").DumpSection("ads", &AdsService::DumpSection);
}

}  // namespace sg

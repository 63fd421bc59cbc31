/*
 * Fills the shared Registry by passing it to the register function of the engine layer and then of
 * each game module; the prefs and schema commands call this before they look up keys or walk the
 * types.
 */
#include "app/Registration.h"

#include "audio/RegisterGameAudio.h"
#include "clock/RegisterClock.h"
#include "combat/RegisterCombat.h"
#include "doors/RegisterDoors.h"
#include "events/RegisterEvents.h"
#include "horror/RegisterHorror.h"
#include "menus/RegisterMenus.h"
#include "motion/RegisterMotion.h"
#include "platform/core/Reflection.h"
#include "platform/register/RegisterPlatform.h"
#include "progression/RegisterProgression.h"
#include "settings/RegisterSettings.h"
#include "state/RegisterState.h"
#include "wardrobe/RegisterWardrobe.h"

namespace sg {

// Returns nothing: callers reach the result through Registry::Instance(), the same object filled
// here.
void RegisterAllTypes() {
    Registry& r = Registry::Instance();
    // The engine layer first: subsystems name its types as bases.
    RegisterPlatform(r);
    RegisterState(r);
    RegisterEvents(r);
    RegisterProgression(r);
    RegisterClock(r);
    RegisterWardrobe(r);
    RegisterHorror(r);
    RegisterDoors(r);
    RegisterCombat(r);
    RegisterGameAudio(r);
    RegisterSettings(r);
    RegisterMotion(r);
    RegisterMenus(r);
}

}  // namespace sg

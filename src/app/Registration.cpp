#include "app/Registration.h"

#include "events/RegisterEvents.h"
#include "platform/animation/RegisterAnimation.h"
#include "platform/audio/RegisterAudio.h"
#include "platform/core/Reflection.h"
#include "platform/core/RegisterCore.h"
#include "platform/packages/RegisterPackages.h"
#include "platform/physics/RegisterPhysics.h"
#include "platform/rendering/RegisterRendering.h"
#include "platform/ui/RegisterUI.h"
#include "state/RegisterState.h"

namespace sg {

void RegisterAllTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    Registry& r = Registry::Instance();
    // The engine layer first: subsystems name its types as bases.
    RegisterCore(r);
    RegisterRendering(r);
    RegisterPhysics(r);
    RegisterAnimation(r);
    RegisterAudio(r);
    RegisterUI(r);
    RegisterPackages(r);
    RegisterState(r);
    RegisterEvents(r);
}

}  // namespace sg

/*
 * Runs each module's registration on one registry, in a fixed order from core to packages. A
 * module whose types build on another's must stay below it in the list.
 */
#include "platform/register/RegisterPlatform.h"

#include "platform/animation/RegisterAnimation.h"
#include "platform/audio/RegisterAudio.h"
#include "platform/core/RegisterCore.h"
#include "platform/packages/RegisterPackages.h"
#include "platform/physics/RegisterPhysics.h"
#include "platform/rendering/RegisterRendering.h"
#include "platform/ui/RegisterUI.h"

namespace sg {

void RegisterPlatform(Registry& r) {
    RegisterCore(r);
    RegisterRendering(r);
    RegisterPhysics(r);
    RegisterAnimation(r);
    RegisterAudio(r);
    RegisterUI(r);
    RegisterPackages(r);
}

}  // namespace sg

#include "app/Registration.h"

#include "platform/core/Reflection.h"
#include "platform/core/RegisterCore.h"
#if !defined(SG_CORE_ONLY) && __has_include("platform/rendering/RegisterRendering.h")
#include "platform/rendering/RegisterRendering.h"
#define SG_HAS_RENDERING 1
#endif
#if !defined(SG_CORE_ONLY) && __has_include("platform/physics/RegisterPhysics.h")
#include "platform/physics/RegisterPhysics.h"
#define SG_HAS_PHYSICS 1
#endif
#if !defined(SG_CORE_ONLY) && __has_include("platform/animation/RegisterAnimation.h")
#include "platform/animation/RegisterAnimation.h"
#define SG_HAS_ANIMATION 1
#endif
#if !defined(SG_CORE_ONLY) && __has_include("platform/audio/RegisterAudio.h")
#include "platform/audio/RegisterAudio.h"
#define SG_HAS_AUDIO 1
#endif
#if !defined(SG_CORE_ONLY) && __has_include("platform/ui/RegisterUI.h")
#include "platform/ui/RegisterUI.h"
#define SG_HAS_UI 1
#endif
#if !defined(SG_CORE_ONLY) && __has_include("platform/packages/RegisterPackages.h")
#include "platform/packages/RegisterPackages.h"
#define SG_HAS_PACKAGES 1
#endif
#if !defined(SG_CORE_ONLY) && __has_include("state/RegisterState.h")
#include "state/RegisterState.h"
#define SG_HAS_STATE 1
#endif
#if !defined(SG_CORE_ONLY) && __has_include("events/RegisterEvents.h")
#include "events/RegisterEvents.h"
#define SG_HAS_EVENTS 1
#endif

namespace sg {

void RegisterAllTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    Registry& r = Registry::Instance();
    RegisterCore(r);
#ifdef SG_HAS_RENDERING
    RegisterRendering(r);
#endif
#ifdef SG_HAS_PHYSICS
    RegisterPhysics(r);
#endif
#ifdef SG_HAS_ANIMATION
    RegisterAnimation(r);
#endif
#ifdef SG_HAS_AUDIO
    RegisterAudio(r);
#endif
#ifdef SG_HAS_UI
    RegisterUI(r);
#endif
#ifdef SG_HAS_PACKAGES
    RegisterPackages(r);
#endif
#ifdef SG_HAS_STATE
    RegisterState(r);
#endif
#ifdef SG_HAS_EVENTS
    RegisterEvents(r);
#endif
}

}  // namespace sg

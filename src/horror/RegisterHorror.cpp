/*
 * Enters the horror behaviours into the registry, then declares what belongs to the module as a
 * whole: its dump sections and its stored integer keys. Each class supplies its own Describe, so
 * fields and operations are listed beside their code and only the roll call is kept here. A new
 * behaviour needs both its include and a call in this function.
 */
#include "horror/RegisterHorror.h"

#include "horror/Blackout.h"
#include "horror/FriendDeath.h"
#include "horror/GhostMode.h"
#include "horror/Hantumati.h"
#include "horror/Hilang.h"
#include "horror/HorrorDump.h"
#include "horror/LightAnimation.h"
#include "horror/LightFlicker.h"
#include "horror/LightOptimize.h"
#include "horror/MeleeAI.h"
#include "horror/Muncul.h"
#include "horror/Summon.h"
#include "horror/UpDownObjectC.h"
#include "platform/core/Behaviour.h"

namespace sg {

void RegisterHorror(Registry& r) {
    GhostMode::Describe(r);
    GhostModePC::Describe(r);
    Hantumati::Describe(r);
    Orangmati::Describe(r);
    Summon::Describe(r);
    FriendDeath::Describe(r);
    Lenyapmusuh::Describe(r);
    MeleeAI::Describe(r);
    Hilang::Describe(r);
    HilangOtomatis::Describe(r);
    Lenyap::Describe(r);
    Muncul::Describe(r);
    Kontrol::Describe(r);
    Ngilang::Describe(r);
    // Described ahead of UpDownHilang, which names it as its base.
    UpDownObjectC::Describe(r);
    UpDownHilang::Describe(r);
    Blackout::Describe(r);
    LightFlicker::Describe(r);
    LightAnimationSimple::Describe(r);
    LightAnimationAdvanced::Describe(r);
    LightOptimize::Describe(r);
    toggleFloorLights::Describe(r);

    // The two dump functions are handed over here, not called. Ghostmode and Ghost are separate
    // keys: one governs whether the touch button is offered, the other whether the button switches
    // forms.
    r.Module("horror")
        .DumpSection("presences", DumpPresences)
        .DumpSection("lightEffects", DumpLightEffects)
        .IntKey("Ghostmode", 0, "1 offers the touch layout's ghost button (GhostMode), 0 hides it")
        .IntKey("Ghost", 0,
                "1 lets the \"Ghost\" button switch forms (GhostModePC); set by Hantumati")
        // Exp and Money are the wardrobe's currency keys; they are declared there.
        .IntKey("VelmiraDeath", 0, "1 hides the companion of FriendDeath; written by Mati");
}

}  // namespace sg

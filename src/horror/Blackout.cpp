/*
 * Both public calls go through Apply, which derives the active state of three optional objects and
 * the end of linear fog from one flag, then adds a transcript line. A repeat call sets the same
 * values but logs again.
 */
#include "horror/Blackout.h"

#include "platform/rendering/RenderState.h"

namespace sg {

namespace {
void SetIfSet(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.Get()) o->SetActive(active);
}
}  // namespace

bool FogIsLinear() { return RenderSettings::Get().appliedFogMode() == FogMode::Linear; }

void Blackout::Apply(bool dark) {
    SetIfSet(gelap, dark);
    SetIfSet(switchon, dark);
    SetIfSet(switchoff, !dark);
    // In other fog modes the stored end distance is not written, so a later change to linear fog
    // does not pick up a blackout made before it.
    if (FogIsLinear()) RenderSettings::Get().fogEndDistance = dark ? kDarkFogEnd : kLitFogEnd;
    AddTranscriptLine("horror", dark ? "blackout" : "lights on");
}

void Blackout::MatiLampu() { Apply(true); }
void Blackout::HidupLampu() { Apply(false); }

void Blackout::Describe(Registry& r) {
    r.Component<Blackout>("Blackout")
        .Base<Behaviour>()
        .Doc(
            "MatiLampu: shows gelap and switchon, hides switchoff, linear fog ends at 8. "
            "HidupLampu: the reverse, linear fog ends at 14. Unset objects are skipped.")
        .Field("gelap", &Blackout::gelap, "the darkness, shown during a blackout")
        .Field("switchon", &Blackout::switchon, "shown during a blackout")
        .Field("switchoff", &Blackout::switchoff, "shown while the lights are on")
        .Op("MatiLampu", &Blackout::MatiLampu)
        .Op("HidupLampu", &Blackout::HidupLampu);
}

}  // namespace sg

#include "clock/FogAndSkyboxTransition.h"

#include "platform/rendering/RenderState.h"

namespace sg {

void FogAndSkyboxTransition::Start() {
    RenderState& render = RenderSettings::Get();
    render.fogColor = startFogColor;
    render.skybox = startSkybox;
    render.fog = true;
}

void FogAndSkyboxTransition::Update() {
    // NaN fails this test too: a progress the scene made NaN ends the transition.
    if (!(transitionProgress < 1)) return;
    RenderState& render = RenderSettings::Get();
    // No duration (0 or less, or not a number) would divide into infinity or NaN, or never
    // finish: the transition ends at once.
    if (!(transitionDuration > 0)) {
        transitionProgress = 1;
    } else {
        transitionProgress += Time::deltaTime() / transitionDuration;
    }
    // The progress is added before the colour is set, so the last frame sets endFogColor exactly.
    float p = Mathf::Clamp01(transitionProgress);
    render.fogColor = Color::Lerp(startFogColor, endFogColor, p);
    if (transitionProgress >= 0.5f && render.skybox != endSkybox) SwapSky();
}

void FogAndSkyboxTransition::SwapSky() {
    RenderSettings::Get().skybox = endSkybox;
    AddTranscriptLine("ambience", "sky turns to " + (endSkybox ? "'" + endSkybox->name + "'"
                                                               : std::string("(none)")));
}

void FogAndSkyboxTransition::Describe(Registry& r) {
    r.Component<FogAndSkyboxTransition>("FogAndSkyboxTransition")
        .Base<Behaviour>()
        .Doc(
            "When the scene starts: fog on, fog colour startFogColor, sky startSkybox. Then every "
            "frame until the progress reaches 1: the progress grows by the frame's scaled step "
            "over transitionDuration, the fog colour blends towards endFogColor, and from 0.5 on "
            "the sky is endSkybox. A duration of 0 or less finishes at once.")
        .Field("startFogColor", &FogAndSkyboxTransition::startFogColor, "fog colour at the start")
        .Field("endFogColor", &FogAndSkyboxTransition::endFogColor, "fog colour at the end")
        .Field("startSkybox", &FogAndSkyboxTransition::startSkybox, "sky material until half way")
        .Field("endSkybox", &FogAndSkyboxTransition::endSkybox, "sky material from half way")
        .Field("transitionDuration", &FogAndSkyboxTransition::transitionDuration,
               "seconds of scaled time")
        .Field("transitionProgress", &FogAndSkyboxTransition::transitionProgress,
               "0 to 1; a scene value of 1 or more leaves fog and sky at their start");
}

}  // namespace sg

/*
 * Applies a day or night look once, at Start, by comparing an integer preference with waktu. The
 * three behaviours share the IsNight test, but each holds its own key name and night value, so a
 * scene that changes one must change the others to keep them in step. All write to the one render
 * state; FogColorChanger and LightingColorChanger both set ambientLight, so with both in a scene
 * the later Start decides it. A preference changed afterwards does not alter the look already
 * applied.
 */
#include "clock/TimeOfDay.h"

#include "platform/rendering/RenderState.h"

namespace sg {

namespace {
bool IsNight(const std::string& key, int waktu) { return PlayerPrefs::GetInt(key) == waktu; }
}  // namespace

void FogColorChanger::Start() {
    RenderState& render = RenderSettings::Get();
    // Read once, so that the colours and the transcript line cannot disagree.
    bool night = IsNight(prefs, waktu);
    // At night the fog is blackColor while the ambient light takes nightFogColor, as authored.
    if (night) {
        // Both night colours default to black, so the difference between fog and ambient light
        // shows only once a scene sets them apart.
        render.fogColor = blackColor;
        render.ambientLight = nightFogColor;
    } else {
        render.ambientLight = dayFogColor;
        render.fogColor = dayFogColor;
    }
    AddTranscriptLine("ambience", night ? "night fog" : "day fog");
    // Colours and transcript are done by now; leaving here skips only the end distance, which is
    // set for linear fog alone.
    if (render.appliedFogMode() != FogMode::Linear) return;
    // Levels 2 and 3, like other unlisted values, fall to the default case and keep the
    // fogEndDistance already in the render state.
    switch (PlayerPrefs::GetInt(quality)) {
        case 0:
            render.fogEndDistance = 30;
            break;
        case 1:
            render.fogEndDistance = 15;
            break;
        case 4:
            render.fogEndDistance = 50;
            break;
        default:
            break;
    }
}

void LightingColorChanger::Start() {
    // With the defaults this is half grey (0.5) at night and white by day. Unlike the other two
    // behaviours, it adds no transcript line.
    RenderSettings::Get().ambientLight = IsNight(prefs, waktu) ? nightLightColor : dayLightColor;
}

void SkyboxChanger::Start() {
    bool night = IsNight(prefs, waktu);
    // An unset material is assigned too and replaces whatever sky was there; the transcript then
    // says "(none)", because no name can be read through an empty reference.
    RenderSettings::Get().skybox = night ? nightSkybox : daySkybox;
    AssetRef<Material> sky = night ? nightSkybox : daySkybox;
    AddTranscriptLine("ambience", std::string(night ? "night" : "day") + " sky " +
                                      (sky ? "'" + sky->name + "'" : std::string("(none)")));
}

void FogColorChanger::Describe(Registry& r) {
    r.Component<FogColorChanger>("FogColorChanger")
        .Base<Behaviour>()
        .Doc(
            "When the scene starts: at night (key equal to waktu) fog colour blackColor and "
            "ambient light nightFogColor; by day both dayFogColor. With a linear fog, the fog end "
            "distance follows the quality key: 0 gives 30, 1 gives 15, 4 gives 50.")
        .Field("dayFogColor", &FogColorChanger::dayFogColor, "fog and ambient light by day")
        .Field("nightFogColor", &FogColorChanger::nightFogColor, "ambient light at night")
        .Field("blackColor", &FogColorChanger::blackColor, "fog colour at night")
        .KeyField("prefs", &FogColorChanger::prefs, "key of day (other values) or night (waktu)")
        .KeyField("quality", &FogColorChanger::quality, "key of the graphics quality")
        .Field("waktu", &FogColorChanger::waktu, "the key's value that means night");
}

void LightingColorChanger::Describe(Registry& r) {
    r.Component<LightingColorChanger>("LightingColorChanger")
        .Base<Behaviour>()
        .Doc(
            "When the scene starts: ambient light nightLightColor at night (key equal to waktu), "
            "dayLightColor by day.")
        .Field("dayLightColor", &LightingColorChanger::dayLightColor, "ambient light by day")
        .Field("nightLightColor", &LightingColorChanger::nightLightColor, "ambient light at night")
        .KeyField("prefs", &LightingColorChanger::prefs, "key of day or night")
        .Field("waktu", &LightingColorChanger::waktu, "the key's value that means night");
}

void SkyboxChanger::Describe(Registry& r) {
    r.Component<SkyboxChanger>("SkyboxChanger")
        .Base<Behaviour>()
        .Doc(
            "When the scene starts: sky material nightSkybox at night (key equal to waktu), "
            "daySkybox by day.")
        .Field("daySkybox", &SkyboxChanger::daySkybox, "sky material by day")
        .Field("nightSkybox", &SkyboxChanger::nightSkybox, "sky material at night")
        .KeyField("prefs", &SkyboxChanger::prefs, "key of day or night")
        .Field("waktu", &SkyboxChanger::waktu, "the key's value that means night");
}

}  // namespace sg

// Fog, ambient light, sky, quality level and the render sections of the dump.
#include "platform/rendering/Light.h"
#include "platform/rendering/Material.h"
#include "platform/rendering/QualitySettings.h"
#include "platform/rendering/RenderState.h"
#include "platform/rendering/RenderingTestWorld.h"

namespace sg {
namespace {

// Changes the look the way the story's ambience and light steps do.
struct LookSetter : Behaviour {
    // Both fields are filled from the scene through the names registered in SetUp, so the JSON
    // keys "sky" and "lamp" have to match them.
    AssetRef<Material> sky;
    Ref<Light> lamp;
    void Start() override {
        // Taken by reference, so each assignment below changes the live state that the dump
        // reports, not a copy.
        RenderState& rs = RenderSettings::Get();
        rs.fog = true;
        rs.fogMode = FogMode::Exponential;
        rs.fogColor = Color(0.1f, 0.2f, 0.3f, 1);
        rs.fogDensity = 0.05f;
        rs.fogStartDistance = 2;
        rs.fogEndDistance = 15;
        rs.ambientLight = Color(0.5f, 0.5f, 0.5f, 1);
        rs.skybox = sky;
        // The lamp is dereferenced without a check, so a scene that uses this component has to
        // point "lamp" at a Light.
        lamp->color = Color(1, 0, 0, 1);
        lamp->intensity = 0.5f;
        lamp->bounceIntensity = 0.25f;
        lamp->shadowStrength = 0.75f;
        // Level 4 differs from the starting level 2, so the dump can show that this call took
        // effect.
        QualitySettings::SetQualityLevel(4);
    }
};

class RenderSettingsTest : public RenderingTest {
protected:
    // The base set-up runs first, so the core and rendering types are registered before LookSetter
    // is added with Behaviour as its base.
    void SetUp() override {
        RenderingTest::SetUp();
        Registry::Instance()
            .Component<LookSetter>("LookSetter")
            .Base<Behaviour>()
            .Field("sky", &LookSetter::sky)
            .Field("lamp", &LookSetter::lamp);
    }
};

// The floats are widened to JSON's double. A value such as 0.1f therefore matches exactly only if
// the dump also widened it from a float; a double literal 0.1 would differ.
nlohmann::json Rgba(float r, float g, float b, float a) {
    return nlohmann::json::array({r, g, b, a});
}

// No scene is opened and no frame is stepped, so these are the values of a fresh world, with empty
// light and camera lists.
TEST_F(RenderSettingsTest, DumpShowsDefaultsWhenNothingTouchedTheLook) {
    nlohmann::json d = Dump();
    const auto& render = d.at("render");
    EXPECT_EQ(render.at("fog"), false);
    EXPECT_EQ(render.at("fogMode"), "ExponentialSquared");
    EXPECT_EQ(render.at("fogColor"), Rgba(0.5f, 0.5f, 0.5f, 1));
    EXPECT_FLOAT_EQ(render.at("fogDensity").get<float>(), 0.01f);
    EXPECT_EQ(render.at("fogEndDistance"), 300.0f);
    EXPECT_TRUE(render.at("skybox").is_null());
    EXPECT_EQ(render.at("qualityLevel"), 2);
    EXPECT_TRUE(d.at("lights").empty());
    EXPECT_TRUE(d.at("cameras").empty());
}

TEST_F(RenderSettingsTest, ValuesSetByABehaviourReadBackInTheDump) {
    Open(R"({
      "assets": { "night": { "asset": "Material", "shaderName": "Skybox/Procedural" } },
      "objects": [
        { "name": "Lamp", "components": [{ "component": "Light", "intensity": 2 }] },
        { "name": "Setter", "components": [
          { "component": "LookSetter", "sky": { "asset": "night" }, "lamp": { "ref": "Lamp", "component": "Light" } } ] }
      ]
    })");
    // LookSetter changes the look in Start, so a frame is stepped before the dump is taken.
    Steps(1);
    nlohmann::json d = Dump();
    const auto& render = d.at("render");
    EXPECT_EQ(render.at("fog"), true);
    EXPECT_EQ(render.at("fogMode"), "Exponential");
    EXPECT_EQ(render.at("fogColor"), Rgba(0.1f, 0.2f, 0.3f, 1));
    EXPECT_EQ(render.at("fogDensity"), 0.05f);
    EXPECT_EQ(render.at("fogStartDistance"), 2.0f);
    EXPECT_EQ(render.at("fogEndDistance"), 15.0f);
    EXPECT_EQ(render.at("ambientLight"), Rgba(0.5f, 0.5f, 0.5f, 1));
    // The skybox is dumped under its key in the scene's "assets" table, not under its shader name.
    EXPECT_EQ(render.at("skybox"), "night");
    EXPECT_EQ(render.at("qualityLevel"), 4);

    ASSERT_EQ(d.at("lights").size(), 1u);
    const auto& lamp = d.at("lights")[0];
    EXPECT_EQ(lamp.at("path"), "Lamp");
    EXPECT_EQ(lamp.at("enabled"), true);
    EXPECT_EQ(lamp.at("color"), Rgba(1, 0, 0, 1));
    // The scene file gives this light an intensity of 2. Reading 0.5 shows that the dump reports
    // the live component, not the authored value.
    EXPECT_EQ(lamp.at("intensity"), 0.5f);
    EXPECT_EQ(lamp.at("bounceIntensity"), 0.25f);
    EXPECT_EQ(lamp.at("shadowStrength"), 0.75f);
}

TEST_F(RenderSettingsTest, SceneAuthoredLookAndLightsComeFromTheFile) {
    // No frame is stepped in this test, so the values of RenderSettingsInit have to be in effect
    // as soon as Open returns. The fog colour is given with three numbers and is expected back
    // with an alpha of 1.
    Open(R"({
      "assets": { "day": { "asset": "Material" } },
      "objects": [
        { "name": "Look", "components": [{ "component": "RenderSettingsInit", "fog": true, "fogMode": "Linear",
            "fogEndDistance": 40, "fogColor": [1, 1, 1], "ambientLight": [0.3, 0.3, 0.3, 1], "skybox": { "asset": "day" } }] },
        { "name": "Room", "children": [
          { "name": "Bulb", "components": [{ "component": "Light", "type": "Spot", "enabled": false,
              "color": [0.9, 0.8, 0.7, 1], "shadowStrength": 0.5 }] } ] },
        { "name": "Main Camera", "tag": "MainCamera", "components": [{ "component": "Camera", "farClipPlane": 60 }] }
      ]
    })");
    EXPECT_EQ(RenderSettings::Get().fogMode, FogMode::Linear);
    nlohmann::json d = Dump();
    EXPECT_EQ(d.at("render").at("fog"), true);
    EXPECT_EQ(d.at("render").at("fogMode"), "Linear");
    EXPECT_EQ(d.at("render").at("fogEndDistance"), 40.0f);
    EXPECT_EQ(d.at("render").at("fogColor"), Rgba(1, 1, 1, 1));
    EXPECT_EQ(d.at("render").at("skybox"), "day");
    ASSERT_EQ(d.at("lights").size(), 1u);
    // The path joins the parent's name and the light's own with a slash. The light is disabled in
    // the file and is still listed, with "enabled" false.
    EXPECT_EQ(d.at("lights")[0].at("path"), "Room/Bulb");
    EXPECT_EQ(d.at("lights")[0].at("enabled"), false);
    EXPECT_EQ(d.at("lights")[0].at("type"), "Spot");
    EXPECT_EQ(d.at("lights")[0].at("shadowStrength"), 0.5f);
    ASSERT_EQ(d.at("cameras").size(), 1u);
    EXPECT_EQ(d.at("cameras")[0].at("path"), "Main Camera");
    EXPECT_EQ(d.at("cameras")[0].at("farClipPlane"), 60.0f);
}

TEST_F(RenderSettingsTest, QualityLevelIsClampedToZeroThroughFive) {
    struct Case {
        int requested;
        int expected;
        bool warns;
    };
    // Requests inside 0 to 5 are taken silently. Outside it the nearest end is used with a
    // warning: 6 and 99 both give 5, and -1 gives 0.
    const Case cases[] = {{0, 0, false}, {3, 3, false}, {5, 5, false},
                          {6, 5, true},  {99, 5, true}, {-1, 0, true}};
    // Read before the loop changes it: the starting level is 2. The six names match the six levels
    // 0 to 5.
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    EXPECT_EQ(QualitySettings::names().size(), 6u);
    for (const Case& c : cases) {
        // A new capture for each case keeps the warning of one request out of the count for the
        // next.
        ScopedLogCapture log;
        QualitySettings::SetQualityLevel(c.requested);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.expected) << "requested " << c.requested;
        EXPECT_EQ(log.Texts(LogLevel::Warning).size(), c.warns ? 1u : 0u)
            << "requested " << c.requested;
    }
    // The last case asked for -1, so the level left behind for the dump is 0.
    EXPECT_EQ(Dump().at("render").at("qualityLevel"), 0);
}

TEST_F(RenderSettingsTest, NonsenseFogModeOrDensityWarnsAndKeepsTheLastGoodValue) {
    RenderState& rs = RenderSettings::Get();
    rs.fogMode = FogMode::Linear;
    rs.fogDensity = 0.2f;
    // This dump sees Linear and 0.2 while they are still valid. The second dump then falls back to
    // them, and not to the defaults ExponentialSquared and 0.01.
    EXPECT_EQ(Dump().at("render").at("fogMode"), "Linear");
    rs.fogMode = static_cast<FogMode>(7);
    rs.fogDensity = -1;
    // The capture starts after the bad values were written, so the warnings counted below come
    // from the dump and not from the assignments.
    ScopedLogCapture log;
    nlohmann::json d = Dump();
    EXPECT_EQ(d.at("render").at("fogMode"), "Linear");
    EXPECT_EQ(d.at("render").at("fogDensity"), 0.2f);
    EXPECT_EQ(Count(log, LogLevel::Warning, "RenderSettings: fog mode 7"), 1);
    EXPECT_EQ(Count(log, LogLevel::Warning, "RenderSettings: fog density -1"), 1);
    Dump();  // the same bad values are reported once
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 2u);
}

}  // namespace
}  // namespace sg

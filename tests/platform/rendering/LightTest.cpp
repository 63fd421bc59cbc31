// Lights with nonsense values.
#include <cmath>
#include <functional>

#include "platform/rendering/Light.h"
#include "platform/rendering/RenderingTestWorld.h"

namespace sg {
namespace {

using LightTest = RenderingTest;

TEST_F(LightTest, NonsenseValuesWarnOnceNamingTheLightAndHaveNoEffect) {
    struct Case {
        const char* field;
        std::function<void(Light&)> spoil;
        const char* dumpKey;
        float kept;
    };
    // A null dumpKey marks a case whose field is not looked up by name in the dump. Those two are
    // covered by the checks on colour and spot angle at the end of the loop, so the kept number of
    // the colour row is unused.
    const Case cases[] = {
        {"intensity", [](Light& l) { l.intensity = -1; }, "intensity", 1.5f},
        {"intensity", [](Light& l) { l.intensity = NAN; }, "intensity", 1.5f},
        {"bounceIntensity", [](Light& l) { l.bounceIntensity = -0.5f; }, "bounceIntensity", 1},
        {"shadowStrength", [](Light& l) { l.shadowStrength = 2; }, "shadowStrength", 1},
        {"range", [](Light& l) { l.range = -3; }, "range", 10},
        {"spotAngle", [](Light& l) { l.spotAngle = 0; }, nullptr, 30},
        {"color", [](Light& l) { l.color = Color(-1, 0, 0, 1); }, nullptr, 0},
    };
    for (const Case& c : cases) {
        World fresh;
        GameObject& room = fresh.CreateGameObject("Room");
        // The lamp sits under a parent so that the warning has to give the whole path, Room/Lamp.
        Light& light = fresh.CreateGameObject("Lamp", &room.transform()).AddComponent<Light>();
        light.intensity = 1.5f;
        // Reading the values once makes 1.5 the last good intensity. Without this call the light
        // would never have seen 1.5 before the field is spoiled, and the fallback would be the
        // default of 1.
        light.applied();
        ScopedLogCapture log;
        c.spoil(light);
        // Three steps and two dumps give the light repeated chances to complain about the same bad
        // value; one warning is allowed.
        for (int i = 0; i < 3; ++i) fresh.Step(0.02f);
        nlohmann::json d;
        fresh.Dump(d);
        fresh.Dump(d);
        auto warnings = log.Texts(LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u) << c.field;
        EXPECT_EQ(warnings[0].rfind(std::string("Light on 'Room/Lamp': ") + c.field + " ", 0), 0u)
            << warnings[0];
        const auto& dumped = d.at("lights")[0];
        if (c.dumpKey) {
            EXPECT_EQ(dumped.at(c.dumpKey), c.kept) << c.field;
        }
        EXPECT_EQ(dumped.at("color"), nlohmann::json::array({1.0f, 1.0f, 1.0f, 1.0f})) << c.field;
        EXPECT_EQ(light.applied().spotAngle, 30.0f);
    }
}

TEST_F(LightTest, AGoodValueAfterABadOneTakesEffectAndALaterBadOneWarnsAgain) {
    Light& light = world.CreateGameObject("Lamp").AddComponent<Light>();
    ScopedLogCapture log;
    light.intensity = -1;
    EXPECT_EQ(light.applied().intensity, 1.0f);
    light.intensity = 0.25f;
    EXPECT_EQ(light.applied().intensity, 0.25f);
    light.intensity = -1;
    EXPECT_EQ(light.applied().intensity, 0.25f);
    // Both bad values are -1, yet each warns, because the good 0.25 between them ends the first
    // complaint. The fallback moves too: 1 the first time, 0.25 the second.
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 2u);
    EXPECT_EQ(log.Texts(LogLevel::Warning)[1],
              "Light on 'Lamp': intensity -1 is not 0 or more; keeping 0.25");
}

TEST_F(LightTest, SetIntensityReadsBackWhatTheLightShows) {
    Light& light = world.CreateGameObject("Lamp").AddComponent<Light>();
    ScopedLogCapture log;
    EXPECT_EQ(light.SetIntensity(0.75f), 0.75f);
    EXPECT_EQ(light.intensity, 0.75f);
    EXPECT_EQ(light.applied().intensity, 0.75f);

    // Rejected values leave the field at the intensity in effect; holding one bad value
    // warns once.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(light.SetIntensity(-2), 0.75f);
    EXPECT_EQ(light.intensity, 0.75f);
    // NaN is a different bad value from -2, so it earns its own warning. NaN also compares unequal
    // to itself.
    EXPECT_EQ(light.SetIntensity(NAN), 0.75f);
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              (std::vector<std::string>{
                  "Light on 'Lamp': intensity -2 is not 0 or more; keeping 0.75",
                  "Light on 'Lamp': intensity nan is not 0 or more; keeping 0.75"}));
    // Zero is the lowest accepted intensity, so it is applied and not replaced by 0.75.
    EXPECT_EQ(light.SetIntensity(0), 0.0f);
}

}  // namespace
}  // namespace sg

// A scene's look belongs to the scene: its "render" block, or the defaults.
#include <cmath>
#include <limits>

#include "RenderingTestWorld.h"
#include "platform/rendering/RenderState.h"
#include "platform/rendering/SceneRenderSettings.h"

namespace sg {
namespace {

class SceneRenderBlockTest : public RenderingTest {
protected:
    // Looked up in the world on each call, so a check made after a second Open reads the state the
    // world holds at that moment.
    RenderState& Look() { return world.Service<RenderState>(); }
};

TEST_F(SceneRenderBlockTest, ASceneWithoutABlockOpenedAfterAFoggyOneHasTheDefaultLook) {
    Open(R"({ "render": { "fog": true, "fogMode": "Linear", "fogColor": [1, 0, 0],
                         "fogEndDistance": 40, "ambientLight": [0.9, 0.9, 0.9, 1] },
              "objects": [] })");
    EXPECT_TRUE(Look().fog);
    EXPECT_EQ(Look().fogMode, FogMode::Linear);
    EXPECT_FLOAT_EQ(Look().fogEndDistance, 40);
    EXPECT_FLOAT_EQ(Look().fogColor.r, 1);

    // Opened in the same world as the foggy scene, so Linear fog, the end distance of 40 and the
    // red colour would still be there if loading did not reset them.
    Open(R"({ "objects": [] })");
    // The expected values come from a newly built RenderState, so this test keeps working when a
    // default is changed.
    const RenderState defaults(world);
    EXPECT_FALSE(Look().fog);
    EXPECT_EQ(Look().fogMode, defaults.fogMode);
    EXPECT_FLOAT_EQ(Look().fogEndDistance, defaults.fogEndDistance);
    EXPECT_FLOAT_EQ(Look().fogColor.r, defaults.fogColor.r);
    EXPECT_FLOAT_EQ(Look().ambientLight.g, defaults.ambientLight.g);
}

TEST_F(SceneRenderBlockTest, RenderSettingsInitStillOverridesTheBlock) {
    // The block and the component disagree about fog on purpose: false in the block, true in the
    // component, and the component has to win.
    Open(R"({ "render": { "fog": false },
              "objects": [ { "name": "Look", "components": [
                  { "component": "RenderSettingsInit", "fog": true, "fogDensity": 0.2 } ] } ] })");
    EXPECT_TRUE(Look().fog);
    EXPECT_FLOAT_EQ(Look().fogDensity, 0.2f);
}

// JSON cannot carry a NaN or an infinity (the reader refuses 1e999), but code can.
TEST_F(SceneRenderBlockTest, NonFiniteValuesAreRefusedWithAWarning) {
    ScopedLogCapture log;
    SceneRenderSettings settings;
    settings.fogEndDistance = std::numeric_limits<float>::infinity();
    // Only the red channel is NaN, and the warning names the colour as a whole; red keeps its
    // current 0.2.
    settings.ambientLight = Color(std::nanf(""), 0, 0, 1);
    // A valid value beside the two bad ones still has to be applied.
    settings.fogDensity = 0.5f;
    settings.ApplyTo(Look(), "Look");
    EXPECT_FLOAT_EQ(Look().fogEndDistance, 300);
    EXPECT_FLOAT_EQ(Look().ambientLight.r, 0.2f);
    EXPECT_FLOAT_EQ(Look().fogDensity, 0.5f);
    // The whole list is compared, so the order of the warnings matters and the valid density must
    // add none.
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              (std::vector<std::string>{
                  "Look: fogEndDistance is not a finite value; keeping the current one",
                  "Look: ambientLight is not a finite value; keeping the current one"}));
}

TEST_F(SceneRenderBlockTest, AnUnknownKeyInTheBlockIsAnErrorWithAClosestName) {
    ScopedLogCapture log;
    // Calls the loader directly because the fixture's Open asserts success; here only the logged
    // errors count.
    world.scenes().OpenFromText(R"({ "render": { "fogg": true }, "objects": [] })", "T");
    EXPECT_EQ(Count(log, LogLevel::Error, "'fogg'"), 1);
    // The quotes are part of the search: 'fog' with both quotes does not occur inside 'fogg', so
    // this finds the suggested name.
    EXPECT_EQ(Count(log, LogLevel::Error, "'fog'"), 1);
}

}  // namespace
}  // namespace sg

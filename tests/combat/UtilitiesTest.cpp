// The small kit behaviours: spinning, re-parenting, swapping materials, the test mover and the
// vignette post-effect.
#include "CombatWorld.h"
#include "combat/ChangeMaterial.h"
#include "combat/Vignette.h"
#include "platform/packages/InputRemapping.h"
#include "platform/rendering/RenderState.h"
#include "platform/rendering/Renderer.h"

namespace sg::test {
namespace {

// Adds nothing to the shared fixture: the behaviours have no set-up in common, so each test loads
// a scene of its own and checks one component in it.
class UtilitiesTest : public CombatTest {};

TEST_F(UtilitiesTest, RotateObjectTurnsFiveDegreesASecondAboutItsOwnUpWhateverTheFrameRate) {
    for (float dt : {1.0f / 30, 1.0f / 60, 1.0f / 144}) {
        Arena(
            R"({ "name": "Sign", "rotation": [0, 0, 90], "components": [ { "component": "RotateObject" } ] })");
        // At 5 degrees a second this makes 10 degrees at any of the three rates.
        RunFor(2.0f, dt);
        Transform& t = Object("Sign").transform();
        // Its own up is the world's -x; two seconds turn it 10 degrees about that axis.
        Quaternion expected = Quaternion::Euler(0, 0, 90) * Quaternion::Euler(0, 10, 0);
        // One frame at 30 a second turns the sign by 0.17 degrees, so the tolerance allows for a
        // frame more or less in the two seconds.
        EXPECT_NEAR(Quaternion::Angle(t.rotation(), expected), 0, 0.3f) << dt;
    }
}

TEST_F(UtilitiesTest, SetParentMovesTheObjectUnderItsTargetKeepingItsPlace) {
    Arena(R"({ "name": "Rack", "position": [5, 0, 0], "rotation": [0, 90, 0] },
             { "name": "Sword", "position": [1, 2, 3], "components": [ { "component": "SetParent", "target": { "ref": "Rack" } } ] })");
    Frames(1);
    // The path itself proves the new parent, since the sword starts at the top level.
    GameObject& sword = Object("Rack/Sword");
    // The world position stays while the local one changes: under a rack at x = 5 turned by 90
    // degrees, (1, 2, 3) becomes (-3, 2, -4).
    EXPECT_NEAR(Vector3::Distance(sword.transform().position(), Vector3(1, 2, 3)), 0, 1e-4f);
}

TEST_F(UtilitiesTest, SwapMaterialPutsTheMaterialOnTheRenderer) {
    Arena(
        R"({ "name": "Cube", "components": [ { "component": "MeshRenderer", "materials": [ { "asset": "plain" } ] },
                                               { "component": "ChangeMaterial", "swapMaterial": { "asset": "glow" } } ] },
             { "name": "Bare", "components": [ { "component": "ChangeMaterial", "swapMaterial": { "asset": "glow" } } ] })",
        "{}", R"({ "plain": { "asset": "Material" }, "glow": { "asset": "Material" } })");
    Get<ChangeMaterial>("Cube").SwapMaterial();
    EXPECT_EQ(Get<MeshRenderer>("Cube").sharedMaterial(), Get<ChangeMaterial>("Cube").swapMaterial);
    // An object without a renderer gets a warning that names it, and the call returns normally.
    Get<ChangeMaterial>("Bare").SwapMaterial();
    EXPECT_TRUE(Logged(LogLevel::Warning,
                       "ChangeMaterial on 'Bare': no Renderer on the object; nothing to swap"));
}

TEST_F(UtilitiesTest, SimpleCubeSlidesByTheAxesThroughTheRemappingServiceWhenPresent) {
    for (bool remapped : {false, true}) {
        Arena(
            R"({ "name": "Cube", "rotation": [0, 90, 0], "components": [ { "component": "SimpleCube" } ] })");
        InputRemapping& remap = world.Service<InputRemapping>();
        remap.present = remapped;
        // The mapping is filled in on both passes, so the first one also shows that it is ignored
        // while the service is not present.
        remap.axisNames = {{"Vertical", "Pad Y"}};
        world.input().SetAxis("Vertical", 1);
        // The two axes hold different values, so the distance tells which was read: 5 x 1 x 0.5 s
        // = 2.5 for the platform's and 5 x 0.5 x 0.5 s = 1.25 for the remapped one.
        world.input().SetAxis("Pad Y", 0.5f);
        RunFor(0.5f, kStep);  // the platform's "Vertical" is smoothed: let it settle
        float x = Object("Cube").transform().position().x;
        RunFor(0.5f, kStep);
        // Its own forward is the world's +x; 5 units/s at full deflection.
        float expected = remapped ? 1.25f : 2.5f;
        EXPECT_NEAR(Object("Cube").transform().position().x - x, expected, 1e-3f) << remapped;
        // Any sideways drift would mean that the cube moves along the world's axes and not its
        // own.
        EXPECT_NEAR(Object("Cube").transform().position().z, 0, 1e-4f);
        world.input().Clear();
    }
}

TEST_F(UtilitiesTest, TheVignetteDrawsThroughItsMaterialWithTwoAndAHalfTimesItsValue) {
    Arena(
        R"({ "name": "Main Camera", "tag": "MainCamera", "components": [ { "component": "Camera" },
                { "component": "Vignette", "material": { "asset": "vignette" }, "VignetteValue": 0.4 } ] })",
        "{}", R"({ "vignette": { "asset": "Material", "shaderName": "Hidden/Vignette" } })");
    Frames(1);
    Vignette& v = Get<Vignette>("Main Camera");
    // 0.4 x 2.5 = 1.0.
    EXPECT_FLOAT_EQ(v.material->GetFloat("_Vignette"), 1.0f);
    const BlitRecord& blit = world.Service<RenderState>().lastBlit();
    EXPECT_EQ(blit.material, "vignette");
    EXPECT_EQ(blit.pass, 0);
    // The recorded draw must belong to the current frame, which rules out a leftover from an
    // earlier one.
    EXPECT_EQ(blit.frame, world.time().frameCount);
}

}  // namespace
}  // namespace sg::test

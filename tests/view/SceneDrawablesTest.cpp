// What the game view draws, read from a world: shapes, colours, roles, lights and the scene's
// look, kept between frames and read without a word in the log.
#include <gtest/gtest.h>

#include "app/Registration.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/Light.h"
#include "platform/rendering/MaterialPropertyBlock.h"
#include "platform/rendering/RenderState.h"
#include "platform/rendering/Renderer.h"
#include "support/WorldTest.h"
#include "view/Picture.h"
#include "view/SceneDrawables.h"

namespace sg::view {
namespace {

void RegisterEverything(Registry&) { RegisterAllTypes(); }

class SceneDrawablesTest : public test::WorldTest {
protected:
    SceneDrawablesTest() : WorldTest({RegisterEverything}) {}

    const DrawItem* ItemOf(const SceneFrame& frame, const std::string& name) const {
        for (const DrawItem& i : frame.items)
            if (i.object && i.object->name == name) return &i;
        return nullptr;
    }

    SceneCollector collector;
    SceneFrame frame;
};

constexpr const char* kScene = R"({
  "render": { "fog": true, "fogMode": "Linear", "fogColor": [0.1, 0.2, 0.3, 1],
              "fogStartDistance": 5, "fogEndDistance": 50, "ambientLight": [0.4, 0.4, 0.5, 1],
              "skybox": { "asset": "sky" } },
  "assets": {
    "sky": { "asset": "Material", "color": [0.1, 0.1, 0.4, 1] },
    "red": { "asset": "Material", "color": [1, 0, 0, 1],
             "colors": [ { "name": "_EmissionColor", "value": [0, 0.5, 0, 1] } ] }
  },
  "objects": [
    { "name": "Main Camera", "tag": "MainCamera", "position": [0, 2, -10],
      "components": [ { "component": "Camera", "fieldOfView": 50, "farClipPlane": 200 } ] },
    { "name": "Sun", "rotation": [90, 0, 0],
      "components": [ { "component": "Light", "type": "Directional", "intensity": 2, "color": [1, 0.5, 0.5, 1] } ] },
    { "name": "Off", "components": [ { "component": "Light", "enabled": false } ] },
    { "name": "Crate", "position": [1, 0, 0], "scale": [2, 1, 1],
      "components": [ { "component": "BoxCollider", "size": [1, 2, 3] },
                      { "component": "MeshRenderer", "materials": [ { "asset": "red" } ] } ] },
    { "name": "Statue", "position": [0, 0, 5], "scale": [1, 3, 1],
      "components": [ { "component": "MeshRenderer" } ] },
    { "name": "Ball", "components": [ { "component": "SphereCollider", "radius": 0.5, "isTrigger": true } ] },
    { "name": "Pipe", "components": [ { "component": "CapsuleCollider", "radius": 0.25, "height": 2, "direction": 0 } ] },
    { "name": "Hero", "tag": "Player", "children": [
        { "name": "Body", "components": [ { "component": "BoxCollider" } ] } ] },
    { "name": "Talk", "components": [ { "component": "BoxCollider", "isTrigger": true },
                                      { "component": "EventActivator", "startCondition": "TriggerEnter" } ] },
    { "name": "Hidden", "active": false, "components": [ { "component": "BoxCollider" } ] }
  ]
})";

TEST_F(SceneDrawablesTest, EveryColliderAndRendererIsAShapeOfItsOwnWithTheSceneLook) {
    LoadScene(kScene);
    Frames(1);
    collector.Collect(world, frame);

    ASSERT_TRUE(frame.camera.present);
    EXPECT_FLOAT_EQ(frame.camera.fieldOfView, 50);
    EXPECT_FLOAT_EQ(frame.camera.farClip, 200);
    EXPECT_TRUE(frame.fog.enabled);
    EXPECT_EQ(frame.fog.mode, 1);
    EXPECT_FLOAT_EQ(frame.fog.end, 50);
    EXPECT_FLOAT_EQ(frame.sky.b, 0.4f);
    EXPECT_FLOAT_EQ(frame.ambient.b, 0.5f);
    // Linear fog: all visible before its start, none past its end, halfway between.
    EXPECT_FLOAT_EQ(frame.fog.Visibility(2), 1);
    EXPECT_FLOAT_EQ(frame.fog.Visibility(27.5f), 0.5f);
    EXPECT_FLOAT_EQ(frame.fog.Visibility(80), 0);

    ASSERT_EQ(frame.lights.size(), 1u);  // the disabled one gives no light
    EXPECT_EQ(frame.lights[0].type, 1);
    EXPECT_FLOAT_EQ(frame.lights[0].color.r, 2);
    EXPECT_FLOAT_EQ(frame.lights[0].color.g, 1);
    EXPECT_NEAR(frame.lights[0].direction.y, -1, 1e-5f);  // shining down

    EXPECT_EQ(frame.items.size(), 6u);
    EXPECT_EQ(ItemOf(frame, "Hidden"), nullptr);

    // The collider's shape, scaled by its object, in its material's colour and emission.
    const DrawItem* crate = ItemOf(frame, "Crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->kind, ShapeKind::Box);
    EXPECT_NEAR(crate->model.MultiplyPoint(Vector3(1, 1, 1)).x, 1 + 1, 1e-5f);  // half of 1 × 2
    EXPECT_NEAR(crate->model.MultiplyPoint(Vector3(1, 1, 1)).y, 1, 1e-5f);
    EXPECT_NEAR(crate->model.MultiplyPoint(Vector3(1, 1, 1)).z, 1.5f, 1e-5f);
    EXPECT_FLOAT_EQ(crate->color.r, 1);
    EXPECT_FLOAT_EQ(crate->emission.g, 0.5f);

    // A renderer without a collider is a unit box of its object's size, in the default colour.
    const DrawItem* statue = ItemOf(frame, "Statue");
    ASSERT_NE(statue, nullptr);
    EXPECT_NEAR(statue->model.MultiplyPoint(Vector3(0, 1, 0)).y, 1.5f, 1e-5f);
    EXPECT_FLOAT_EQ(statue->color.r, DefaultColor(DrawRole::Plain, false).r);

    const DrawItem* ball = ItemOf(frame, "Ball");
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->kind, ShapeKind::Sphere);
    EXPECT_TRUE(ball->trigger);

    // A capsule along x is drawn with its axis turned onto local y.
    const DrawItem* pipe = ItemOf(frame, "Pipe");
    ASSERT_NE(pipe, nullptr);
    EXPECT_EQ(pipe->kind, ShapeKind::Capsule);
    EXPECT_FLOAT_EQ(pipe->radius, 0.25f);
    EXPECT_FLOAT_EQ(pipe->halfSegment, 0.75f);
    EXPECT_NEAR(pipe->model.MultiplyVector(Vector3::up).x, 1, 1e-5f);

    // The player (tagged on an ancestor) and the event objects stand out.
    EXPECT_EQ(ItemOf(frame, "Body")->role, DrawRole::Player);
    EXPECT_EQ(ItemOf(frame, "Talk")->role, DrawRole::Event);
    EXPECT_TRUE(ItemOf(frame, "Talk")->trigger);
    EXPECT_GT(
        ColorDistance(DefaultColor(DrawRole::Event, true), DefaultColor(DrawRole::Plain, true)),
        0.3f);
}

TEST_F(SceneDrawablesTest, KeptListsFollowMovesActivationAndNewObjectsWithoutRescanningEachFrame) {
    LoadScene(kScene);
    Frames(1);
    collector.Collect(world, frame);
    long long rescans = collector.rescans();
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        collector.Collect(world, frame);
    }
    EXPECT_EQ(collector.rescans(), rescans);

    // A move shows at once; so does an object that is activated, and a property block's colour.
    Object("Crate").transform().SetPosition(Vector3(7, 0, 0));
    Object("Hidden").SetActive(true);
    MaterialPropertyBlock block;
    block.SetColor("_Color", Color(0, 0, 1, 1));
    Get<MeshRenderer>("Crate").SetPropertyBlock(block);
    Frames(1);
    collector.Collect(world, frame);
    EXPECT_EQ(collector.rescans(), rescans);
    EXPECT_NEAR(ItemOf(frame, "Crate")->model.GetPosition().x, 7, 1e-5f);
    EXPECT_FLOAT_EQ(ItemOf(frame, "Crate")->color.b, 1);
    EXPECT_NE(ItemOf(frame, "Hidden"), nullptr);

    // A new object is found in the next frame; a destroyed one is gone.
    Make("Added").AddComponent<BoxCollider>();
    Frames(1);
    collector.Collect(world, frame);
    EXPECT_NE(ItemOf(frame, "Added"), nullptr);
    Destroy(&Object("Ball"));
    Frames(1);
    collector.Collect(world, frame);
    EXPECT_EQ(ItemOf(frame, "Ball"), nullptr);

    // One made and one destroyed in the same frame leave the live count as it was; the world's
    // count of objects made still tells. So does a collider added to an object already there.
    Make("Swapped").AddComponent<BoxCollider>();
    Destroy(&Object("Added"));
    Frames(1);
    collector.Collect(world, frame);
    EXPECT_NE(ItemOf(frame, "Swapped"), nullptr);
    EXPECT_EQ(ItemOf(frame, "Added"), nullptr);
    Object("Swapped").AddComponent<SphereCollider>();
    Frames(1);
    collector.Collect(world, frame);
    int shapes = 0;
    for (const DrawItem& item : frame.items) shapes += item.object->name == "Swapped" ? 1 : 0;
    EXPECT_EQ(shapes, 2);
    // Nothing new: the lists are kept however long it runs.
    rescans = collector.rescans();
    for (int i = 0; i < 200; ++i) {
        Frames(1);
        collector.Collect(world, frame);
    }
    EXPECT_EQ(collector.rescans(), rescans);
}

TEST_F(SceneDrawablesTest, ReadingNonsenseValuesLeavesTheLogAsPlayWouldHaveIt) {
    LoadScene(kScene);
    Frames(1);
    size_t before = log.entries.size();
    Get<Camera>("Main Camera").fieldOfView = -5;
    Get<Camera>("Main Camera").nearClipPlane = 0;
    Get<Light>("Sun").intensity = std::nanf("");
    RenderSettings::Get().fogDensity = -1;
    collector.Collect(world, frame);
    EXPECT_EQ(log.entries.size(), before);
    EXPECT_FLOAT_EQ(frame.camera.fieldOfView, 60);
    EXPECT_GT(frame.camera.nearClip, 0);
    EXPECT_TRUE(frame.lights.empty());
    EXPECT_GE(frame.fog.density, 0);
}

TEST_F(SceneDrawablesTest, APickFindsTheNearestShapeAlongTheRay) {
    LoadScene(kScene);
    Frames(1);
    collector.Collect(world, frame);
    // Along +z at x = 1 the crate (x 0..2) is the nearest; higher up, only the tall statue.
    int hit = PickItem(frame, Vector3(1, 0, -10), Vector3(0, 0, 1));
    ASSERT_GE(hit, 0);
    EXPECT_EQ(frame.items[static_cast<size_t>(hit)].object->name, "Crate");
    hit = PickItem(frame, Vector3(0, 1.2f, -10), Vector3(0, 0, 1));
    ASSERT_GE(hit, 0);
    EXPECT_EQ(frame.items[static_cast<size_t>(hit)].object->name, "Statue");
    EXPECT_EQ(PickItem(frame, Vector3(50, 0, -10), Vector3(0, 0, 1)), -1);
}

}  // namespace
}  // namespace sg::view

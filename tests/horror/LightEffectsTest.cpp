// Blackouts, flickering and flame-like lights, emissive meshes that follow a flame, and lights
// culled by floor and distance.
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "horror/HorrorTest.h"
#include "horror/LightAnimation.h"
#include "horror/LightFlicker.h"
#include "horror/LightOptimize.h"
#include "platform/physics/Collider.h"
#include "platform/rendering/ColorSpace.h"
#include "platform/rendering/Light.h"
#include "platform/rendering/RenderState.h"
#include "platform/rendering/Renderer.h"

namespace sg::test {
namespace {

// Frames of one physics step each, so that a frame is one flicker step.
constexpr float kStep = 0.02f;

class LightEffectsTest : public HorrorTest {
protected:
    // Reads the intensity the light applies, not its `intensity` field. LightOn() below reads the
    // component's own flag, which is independent of the object's active state that Shown()
    // reports.
    float Intensity(const std::string& path) { return Get<Light>(path).applied().intensity; }
    bool LightOn(const std::string& path) { return Get<Light>(path).enabled(); }
};

TEST_F(LightEffectsTest, BlackoutSwitchesItsObjectsAndPullsOnlyLinearFogIn) {
    SetScenes(
        {{"Full",
          R"({ "objects": [ { "name": "Dark", "active": false }, { "name": "Candle", "active": false },
                   { "name": "Bulb" },
                   { "name": "Switch", "components": [ { "component": "Blackout", "gelap": { "ref": "Dark" },
                       "switchon": { "ref": "Candle" }, "switchoff": { "ref": "Bulb" } } ] } ] })"},
         {"Bare",
          R"({ "objects": [ { "name": "Switch", "components": [ { "component": "Blackout" } ] } ] })"}});
    struct Case {
        FogMode mode;
        float darkEnd, litEnd;
    };
    // Linear fog goes from 50 to 8 in the dark and to 14 when the light returns: the lit distance
    // is a fixed value, not the 50 found before. Exponential fog keeps its 50 through both calls.
    for (const Case& c : {Case{FogMode::Linear, 8, 14}, Case{FogMode::Exponential, 50, 50}}) {
        Open("Full");
        RenderSettings::Get().fogMode = c.mode;
        RenderSettings::Get().fogEndDistance = 50;
        Frames(1);
        // The second call must change nothing: the operation sets a state and does not toggle it.
        for (int twice = 0; twice < 2; ++twice) Call("Switch", "Blackout", "MatiLampu");
        EXPECT_TRUE(Shown("Dark") && Shown("Candle") && !Shown("Bulb"));
        EXPECT_EQ(RenderSettings::Get().fogEndDistance, c.darkEnd);
        Call("Switch", "Blackout", "HidupLampu");
        EXPECT_TRUE(!Shown("Dark") && !Shown("Candle") && Shown("Bulb"));
        EXPECT_EQ(RenderSettings::Get().fogEndDistance, c.litEnd);
    }
    Open("Bare");
    Frames(1);
    Call("Switch", "Blackout", "MatiLampu");
    EXPECT_TRUE(Errors().empty()) << "unset objects are skipped";
}

// The documented glide, one physics step at a time.
struct Flicker {
    // `last` is the intensity at the latest arrival, where the current glide began, and not the
    // one shown last. `passed` counts the time since then. The first target is 1 whatever the
    // bounds are.
    float min, max, accelerate, target = 1, last, passed = 0;
    void Step(float dt, RandomGenerator& random) {
        passed += dt;
        // The glide is linear over `accelerate` seconds. With 0.15 and steps of 0.02, a glide from
        // 0.5 to 1 shows 0.5 + 0.133 * 0.5 = 0.567 after one step and ends on the eighth, where
        // 0.16 / 0.15 is clamped to 1. A zero time takes the other branch and so never divides.
        float t = accelerate > 0 ? std::clamp(passed / accelerate, 0.0f, 1.0f) : 1.0f;
        float shown = last + t * (target - last);
        // The generator is used here alone, once per arrival. An arrival one step early or late
        // would therefore shift the start of every later glide, which the frame by frame
        // comparison notices.
        if (std::abs(static_cast<double>(shown) - target) < 0.0001) {
            last = shown;
            target = random.Range(min, max);
            passed = 0;
        }
        // The step that arrives still shows the old target; the new one affects the step after it.
        value = shown;
    }
    float value = 0;
};

TEST_F(LightEffectsTest, FlickerGlidesToEachTargetAndDrawsTheNextOnArrival) {
    struct Case {
        float min, max, accelerate;
    };
    // Equal bounds: 1 first, then 0.8 for good. A zero glide time jumps (no NaN on any step).
    const Case cases[] = {
        {0.8f, 0.8f, 0.15f}, {0.6f, 1.0f, 0.15f}, {0.3f, 0.5f, 0}, {0.6f, 1.0f, 0.07f}};
    std::vector<std::pair<std::string, std::string>> scenes;
    // The bounds are part of the scene text, so each case needs a scene of its own, built from the
    // table to keep the two in agreement.
    for (size_t i = 0; i < std::size(cases); ++i)
        scenes.push_back(
            {"Hall" + std::to_string(i),
             R"({ "objects": [ { "name": "Lamp", "components": [ { "component": "Light", "intensity": 0.5 },
                               { "component": "LightFlicker", "MinLightIntensity": )" +
                 std::to_string(cases[i].min) + R"(, "MaxLightIntensity": )" +
                 std::to_string(cases[i].max) + R"(, "AccelerateTime": )" +
                 std::to_string(cases[i].accelerate) + R"( } ] } ] })"});
    SetScenes(scenes);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // Both generators get the same seed before the scene opens, so the component and the model
        // draw the same targets in the same order.
        Random::InitState(11);
        RandomGenerator replay(11);
        Open("Hall" + std::to_string(i));
        Flicker model{c.min, c.max, c.accelerate, 1, 0.5f};
        std::set<float> targets;
        for (int frame = 0; frame < 300; ++frame) {
            Frames(1, kStep);
            // A physics step runs ahead of the first frame as well, so frame 0 compares the state
            // after two steps and each later frame adds one.
            if (frame == 0) model.Step(kStep, replay);  // the step before the first frame
            model.Step(kStep, replay);
            ASSERT_NEAR(Intensity("Lamp"), model.value, 1e-5f)
                << "case " << i << " frame " << frame;
            targets.insert(Get<LightFlicker>("Lamp")._targetIntensity);
        }
        for (float t : targets) {
            // The initial target 1 was not drawn and may lie outside the bounds, as it does for
            // 0.3 to 0.5.
            if (t == 1.0f) continue;
            EXPECT_GE(t, c.min);
            EXPECT_LE(t, c.max);
        }
        if (c.min == c.max) {
            EXPECT_NEAR(Intensity("Lamp"), 0.8f, 1e-6f);
        } else {
            // A glide of 0.15 s takes 8 steps and one of 0.07 s takes 4, so 300 frames hold about
            // 37 and 75 arrivals, and a zero glide time arrives on every step. Ten is a loose
            // lower bound for all of them.
            EXPECT_GT(targets.size(), 10u) << "redrawn on every arrival";
        }
    }
    EXPECT_TRUE(Warnings().empty()) << Warnings().front();
}

TEST_F(LightEffectsTest, AZeroGlideTimeOnAZeroStepGivesTheTargetNotNaN) {
    LoadScene(
        R"({ "objects": [ { "name": "Lamp", "components": [ { "component": "Light", "intensity": 0.5 },
                   { "component": "LightFlicker", "AccelerateTime": 0 } ] } ] })");
    // With both the step and the glide time at zero, a plain division of elapsed time by glide
    // time would be 0 / 0, which is NaN. The light must go straight to its first target, 1,
    // instead.
    Time::SetTimeScale(0);  // every step is 0 s long
    Frames(3);
    Time::SetTimeScale(1);
    EXPECT_EQ(Intensity("Lamp"), 1.0f);
    EXPECT_FALSE(std::isnan(Get<Light>("Lamp").intensity));
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(LightEffectsTest, SimpleFlameWobblesAroundItsStartInCyclesOfAFifthOfASecondPlusAFrame) {
    SetScenes(
        {{"Flame0", R"({ "objects": [ { "name": "Flame", "position": [1, 2, 3], "components": [
                   { "component": "Light", "intensity": 2 }, { "component": "LightAnimationSimple", "_randomIntensity": 0 } ] } ] })"},
         {"Flame2", R"({ "objects": [ { "name": "Flame", "position": [1, 2, 3], "components": [
                   { "component": "Light", "intensity": 2 }, { "component": "LightAnimationSimple" } ] } ] })"}});
    // Flame2 leaves `_randomIntensity` out, so replaying it with 0.2 also checks the component's
    // default.
    for (float spread : {0.0f, 0.2f}) {
        Random::InitState(5);
        RandomGenerator replay(5);
        Open(spread == 0 ? "Flame0" : "Flame2");
        // The documented cycle, replayed with the same draws.
        Vector3 start(1, 2, 3), position = start;
        float intensity = 2;
        std::vector<std::pair<Vector3, float>> expected;
        // Cycles are appended whole, so the list may end up longer than the 130 frames compared
        // below.
        while (expected.size() < 130) {
            // The order of draws matters: the position comes first, then the intensity, once each
            // per cycle. Both are taken around the authored start and not around the current
            // value, so the flame cannot drift away over many cycles.
            Vector3 to = start + replay.InsideUnitSphere() * 0.1f;
            Vector3 from = position;
            float fromIntensity = intensity;
            float toIntensity = 2 * replay.Range(1 - spread, 1 + spread);
            // Advancing by five times the frame time makes a cycle last 0.2 s. `tau` starts at 0,
            // so the first frame of a cycle repeats the old state, and it stays below 1, so the
            // goal is not quite reached. The next cycle starts from where this one stopped, not
            // from `to`.
            for (float tau = 0; tau < 1; tau += kDt * 5) {
                float k = std::clamp(tau, 0.0f, 1.0f);
                position = from + (to - from) * k;
                intensity = fromIntensity + (toIntensity - fromIntensity) * k;
                expected.push_back({position, intensity});
            }
            expected.push_back({position, intensity});  // the frame without change
        }
        for (size_t frame = 0; frame < 130; ++frame) {
            Frames(1);
            Vector3 p = Object("Flame").transform().position();
            ASSERT_NEAR((p - expected[frame].first).magnitude(), 0, 1e-5f)
                << spread << " frame " << frame;
            ASSERT_NEAR(Intensity("Flame"), expected[frame].second, 1e-5f)
                << spread << " frame " << frame;
            // Each cycle moves on a straight line between two points inside the ball of radius 0.1
            // around the start, so the flame cannot leave that ball.
            EXPECT_LE((p - start).magnitude(), 0.1f + 1e-5f);
            if (spread == 0) {
                // Exact equality holds: with no spread every goal is 2, and 2 + (2 - 2) * k is 2
                // for each k.
                EXPECT_EQ(Intensity("Flame"), 2.0f);
            }
        }
    }
}

TEST_F(LightEffectsTest, AdvancedFlameDimsAndGivesEveryEmissiveMeshTheFirstOnesColourInGamma) {
    SetScenes({{"Candles", R"({
        "assets": { "wax": { "asset": "Material", "colors": [ { "name": "_EmissionColor", "value": [1, 0.5, 0.25, 1] } ] },
                    "blue": { "asset": "Material", "colors": [ { "name": "_EmissionColor", "value": [0, 0, 1, 1] } ] } },
        "objects": [
          { "name": "Wax", "components": [ { "component": "MeshRenderer", "materials": [ { "asset": "wax" } ] } ] },
          { "name": "Glass", "components": [ { "component": "MeshRenderer", "materials": [ { "asset": "blue" } ] } ] },
          { "name": "Flame", "components": [ { "component": "Light", "intensity": 1.5 },
              { "component": "LightAnimationAdvanced", "intensityMultiplier": 0.5,
                "EmissiveObjects": [ null, { "ref": "Wax", "component": "MeshRenderer" }, { "ref": "Glass", "component": "MeshRenderer" } ] } ] },
          { "name": "Black", "components": [ { "component": "Light" },
              { "component": "LightAnimationAdvanced", "intensityMultiplier": 0,
                "EmissiveObjects": [ { "ref": "Glass", "component": "MeshRenderer" } ] } ] },
          { "name": "Bare", "components": [ { "component": "Light", "intensity": 3 }, { "component": "LightAnimationAdvanced" } ] } ] })"}});
    Random::InitState(3);
    Open("Candles");
    // Checked before any frame has run, so the list must have been gone through and the start
    // colour taken while the scene opened.
    EXPECT_TRUE(Get<LightAnimationAdvanced>("Flame").objectsAdded);
    EXPECT_EQ(Get<LightAnimationAdvanced>("Flame").startColor, Color(1, 0.5f, 0.25f, 1))
        << "the unset first entry is passed over";
    EXPECT_FALSE(Get<LightAnimationAdvanced>("Bare").objectsAdded);
    std::set<float> levels;
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        float v = Intensity("Flame");
        levels.insert(v);
        EXPECT_LE(v, 1.5f);
        EXPECT_GE(v, 1.3f - 1e-5f) << "dims by at most 0.2";
        // This flame has no emissive list, and its light dims all the same: from 3 down to 2.8 at
        // the lowest.
        EXPECT_GE(Intensity("Bare"), 2.8f - 1e-5f);
        // The factor is the current intensity times `intensityMultiplier`, turned to gamma; the
        // start colour itself is not converted. At an intensity of 1.4 the factor is the gamma
        // value of 0.7, about 0.85, and the wax shows (0.85, 0.43, 0.21, 0.85).
        float g = LinearToGammaSpace(v * 0.5f);
        Color wax = Get<MeshRenderer>("Wax").material().GetColor("_EmissionColor");
        ASSERT_NEAR(wax.r, g, 1e-5f) << frame;
        ASSERT_NEAR(wax.g, 0.5f * g, 1e-5f);
        ASSERT_NEAR(wax.b, 0.25f * g, 1e-5f);
        ASSERT_NEAR(wax.a, g, 1e-5f) << "alpha is multiplied too";
    }
    EXPECT_GT(levels.size(), 50u) << "the flame keeps moving past the unset entry";
    // The glass got the wax colour from Flame and black (alpha too) from Black, which runs later
    // in the frame: all four channels times 0.
    EXPECT_EQ(Get<MeshRenderer>("Glass").material().GetColor("_EmissionColor"), Color(0, 0, 0, 0));
    for (const char* mesh : {"Wax", "Glass"}) {
        const std::string& name = Get<MeshRenderer>(mesh).sharedMaterial()->name;
        // The suffix is 11 characters long. A renderer still on the shared "wax" would make the
        // start position wrap around, and substr would throw, which fails the test too.
        EXPECT_EQ(name.substr(name.size() - 11), " (Instance)") << "each renderer's own copy";
    }
    EXPECT_TRUE(Warnings().empty()) << Warnings().front();
    EXPECT_TRUE(Errors().empty()) << Errors().front();

    nlohmann::json d;
    world.Dump(d);
    const auto& flame = d.at("lightEffects").at("flames").at(0);
    EXPECT_EQ(flame.at("path"), "Flame");
    EXPECT_EQ(flame.at("intensity"), Intensity("Flame"));
    // Two entries for a list of three: the unset one is left out of the dump, so these indexes are
    // not those of the authored list.
    ASSERT_EQ(flame.at("emissive").size(), 2u);
    EXPECT_EQ(flame["emissive"][0]["path"], "Wax");
    // The wax's red is 1 at the start, so its dumped red channel is the gamma factor itself.
    EXPECT_NEAR(flame["emissive"][0]["emissionColor"][0].get<float>(),
                LinearToGammaSpace(Intensity("Flame") * 0.5f), 1e-5f);
}

TEST_F(LightEffectsTest, AnEmissionColourTheMaterialWasNotAuthoredWithStartsBlack) {
    LoadScene(R"({ "assets": { "plain": { "asset": "Material" } }, "objects": [
        { "name": "Wick", "components": [ { "component": "MeshRenderer", "materials": [ { "asset": "plain" } ] } ] },
        { "name": "Flame", "components": [ { "component": "Light" }, { "component": "LightAnimationAdvanced",
            "EmissiveObjects": [ { "ref": "Wick", "component": "MeshRenderer" } ] } ] } ] })");
    Frames(10);
    // Black here is (0, 0, 0, 1). Multiplying by the flame leaves the three colour channels at 0
    // and makes alpha the one channel that shows the flame is still writing.
    EXPECT_EQ(Get<LightAnimationAdvanced>("Flame").startColor, Color::black);
    Color c = Get<MeshRenderer>("Wick").material().GetColor("_EmissionColor");
    EXPECT_EQ(c.r, 0.0f);
    EXPECT_GT(c.a, 0.5f) << "black's alpha 1, times the flame";
    EXPECT_TRUE(Warnings().empty()) << Warnings().front();
}

class LightOptimizeTest : public LightEffectsTest {};

TEST_F(LightOptimizeTest, LightsAreCulledByFloorFirstThenByDistance) {
    struct Case {
        bool useFloor;
        float floorHeight, cameraY, cameraZ, visibility;
        // In the first six rows `startOn` is the opposite of `on`, so a component that did nothing
        // would fail them. The last two rows have both equal, because at exactly the visibility
        // distance the light is switched neither way.
        bool startOn, on;
        const char* why;
    };
    // The light stands at the origin; the camera moves along z at cameraY.
    const Case cases[] = {
        {true, 3.0f, 1.0f, 1, 50, true, false, "3 >= 1 + 2: another floor"},
        {true, 3.0f, 1.1f, 1, 50, false, true, "within 2 of the camera: measured, near"},
        {true, -1.0f, 1.0f, 1, 50, true, false, "-1 <= 1 - 2: another floor"},
        {false, 3.0f, 1.0f, 1, 50, false, true, "floors not used"},
        {false, 0, 0, 1, 0, true, false, "VisibilityDistance 0: off once farther than 0"},
        {false, 0, 0, 10, 5, true, false, "beyond the distance"},
        {false, 0, 0, 5, 5, true, true, "exactly at it: left on"},
        {false, 0, 0, 5, 5, false, false, "exactly at it: left off"},
    };
    std::vector<std::pair<std::string, std::string>> scenes;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        scenes.push_back({"Floors" + std::to_string(i),
                          R"({ "objects": [
            { "name": "Main Camera", "tag": "MainCamera", "position": [0, )" +
                              std::to_string(c.cameraY) + ", " + std::to_string(c.cameraZ) + R"(] },
            { "name": "Lamp", "components": [ { "component": "Light", "enabled": )" +
                              (c.startOn ? "true" : "false") +
                              R"( }, { "component": "LightOptimize", "UseFloorHeight": )" +
                              (c.useFloor ? "true" : "false") + R"(, "FloorHeight": )" +
                              std::to_string(c.floorHeight) + R"(, "VisibilityDistance": )" +
                              std::to_string(c.visibility) + R"( } ] } ] })"});
    }
    SetScenes(scenes);
    for (size_t i = 0; i < std::size(cases); ++i) {
        Open("Floors" + std::to_string(i));
        Frames(2);
        // The light's own flag is what changes. The object must stay active, or its component
        // would stop running and could not switch the light on again.
        EXPECT_EQ(LightOn("Lamp"), cases[i].on) << cases[i].why;
        EXPECT_TRUE(Shown("Lamp")) << "only the light is switched";
    }
}

TEST_F(LightOptimizeTest, ItMeasuresFromItsObjectOrTheOneSetAndFollowsTheCamera) {
    LoadScene(R"({ "objects": [
        { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, 0] },
        { "name": "Stove", "position": [0, 0, 20] },
        { "name": "Own", "position": [0, 0, 3], "components": [ { "component": "Light" },
            { "component": "LightOptimize", "VisibilityDistance": 5 } ] },
        { "name": "Far", "position": [0, 0, 3], "components": [ { "component": "Light" },
            { "component": "LightOptimize", "VisibilityDistance": 5, "DistanceFromObject": { "ref": "Stove" } } ] } ] })");
    Frames(1);
    // Both lamps stand 3 from the camera, but Far measures from the stove at 20, which is beyond
    // its limit of 5.
    EXPECT_TRUE(LightOn("Own"));
    EXPECT_FALSE(LightOn("Far"));
    // With the camera at 18 the results swap: Own is now 15 away, while the stove is 2 away.
    Object("Main Camera").transform().SetPosition(Vector3(0, 0, 18));
    Frames(1);
    EXPECT_FALSE(LightOn("Own"));
    EXPECT_TRUE(LightOn("Far"));
    EXPECT_NEAR(Get<LightOptimize>("Own").Distance, 15, 1e-4f);
}

TEST_F(LightOptimizeTest, WithoutACameraItRemovesItselfAndACameraRemovedLaterStopsIt) {
    SetScenes({{"Dark", R"({ "objects": [ { "name": "Lamp", "position": [0, 0, 50], "components": [
                   { "component": "Light" }, { "component": "LightOptimize", "VisibilityDistance": 5 } ] } ] })"},
               {"Lit", R"({ "objects": [ { "name": "Main Camera", "tag": "MainCamera" },
                   { "name": "Lamp", "position": [0, 0, 1], "components": [
                   { "component": "Light" }, { "component": "LightOptimize", "VisibilityDistance": 5 } ] } ] })"}});
    // The lamp stands 50 from the origin with a limit of 5, so measuring from a default position
    // in place of the missing camera would turn it off.
    Open("Dark");
    Frames(2);
    EXPECT_EQ(Object("Lamp").GetComponent<LightOptimize>(), nullptr);
    EXPECT_TRUE(LightOn("Lamp")) << "keeps its state for good";

    Open("Lit");
    Frames(1);
    Destroy(Object("Main Camera"));
    Frames(1);
    // The lamp moves out of range of the place where the camera stood. Staying lit shows that no
    // old camera position is used, and the empty error list that the destroyed camera is not
    // touched.
    Object("Lamp").transform().SetPosition(Vector3(0, 0, 50));
    Frames(5);
    EXPECT_TRUE(LightOn("Lamp"));
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(LightOptimizeTest, TheStairTriggerSwapsTheLitFloorForThePlayerOnly) {
    LoadScene(R"({ "objects": [ { "name": "Upstairs", "active": false }, { "name": "Downstairs" },
        { "name": "Stairs", "components": [ { "component": "BoxCollider", "isTrigger": true },
            { "component": "toggleFloorLights", "floorToActivate": { "ref": "Upstairs" }, "floorToDeactivate": { "ref": "Downstairs" } } ] },
        { "name": "Cat", "components": [ { "component": "SphereCollider" } ] },
        { "name": "Player", "tag": "Player", "components": [ { "component": "SphereCollider" } ] } ] })");
    Frames(1);
    // Hands the collider to the trigger callback directly, so the test depends on the tag check
    // and not on physics finding an overlap. Guard runs it as the world runs callbacks, with
    // exceptions logged.
    auto enter = [&](const char* who) {
        auto& stairs = Get<toggleFloorLights>("Stairs");
        Collider& c = *Object(who).GetComponent<Collider>();
        world.Guard(&stairs, "OnTriggerEnter", [&] { stairs.OnTriggerEnter(c); });
    };
    // The cat has to come first: once the player has swapped the floors, a wrong reaction to the
    // cat would leave the same state and go unnoticed.
    enter("Cat");
    EXPECT_TRUE(!Shown("Upstairs") && Shown("Downstairs"));
    enter("Player");
    EXPECT_TRUE(Shown("Upstairs") && !Shown("Downstairs"));
}

}  // namespace
}  // namespace sg::test

// The main camera, screen and viewport conversions, and the post-render pass.
#include <cmath>

#include "platform/math/Math.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/Graphics.h"
#include "platform/rendering/Material.h"
#include "platform/rendering/RenderState.h"
#include "platform/rendering/RenderingTestWorld.h"

namespace sg {
namespace {

::testing::AssertionResult Near(const Vector3& a, const Vector3& b, float tol = 1e-3f) {
    // The tolerance applies to each axis separately. A NaN component makes its comparison false,
    // so it counts as a mismatch and never passes by accident.
    if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                         << b.x << ", " << b.y << ", " << b.z << ")";
}

class CameraTest : public RenderingTest {
protected:
    // Tags the object before adding the camera, so the component never exists on an object with a
    // different tag. The world owns both, and the returned reference is only good while the object
    // lives.
    Camera& MakeCamera(const std::string& name, const std::string& tag) {
        GameObject& go = world.CreateGameObject(name);
        go.tag = tag;
        return go.AddComponent<Camera>();
    }
};

TEST_F(CameraTest, MainIsTheFirstActiveEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& other = MakeCamera("Other", "Untagged");
    EXPECT_EQ(Camera::main(), nullptr) << "an untagged camera is not the main one";
    Camera& tagged = MakeCamera("Main Camera", "MainCamera");
    EXPECT_EQ(Camera::main(), &tagged);

    // The object's active flag and the component's enabled flag are switched off one at a time,
    // each restored before the next, so every null result has a single cause.
    tagged.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr) << "inactive";
    tagged.gameObject().SetActive(true);
    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr) << "disabled";
    tagged.SetEnabled(true);

    Camera& second = MakeCamera("Second", "MainCamera");
    // With two tagged cameras the one created first wins; the second takes over only once the
    // first is inactive.
    EXPECT_EQ(Camera::main(), &tagged);
    tagged.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), &second);
    (void)other;
}

TEST_F(CameraTest, ScreenCentreLooksAlongTheCameraForward) {
    Camera& cam = MakeCamera("Cam", "MainCamera");
    cam.transform().SetPosition(Vector3(1, 2, 3));
    // Turning about two axes keeps forward off the coordinate axes, so an ignored or swapped
    // rotation would show.
    cam.transform().SetEulerAngles(Vector3(10, 30, 0));
    Vector3 centre(world.screenSize.x / 2, world.screenSize.y / 2, 0);
    Ray ray = cam.ScreenPointToRay(centre);
    EXPECT_TRUE(Near(ray.direction(), cam.transform().forward(), 1e-4f));
    // The ray starts on the near plane, not at the camera's position, so its origin lies
    // nearClipPlane units along forward.
    EXPECT_TRUE(Near(ray.origin(),
                     cam.transform().position() + cam.transform().forward() * cam.nearClipPlane));

    Vector3 ahead = cam.transform().position() + cam.transform().forward() * 7;
    // The z of a viewport or screen point is the depth in world units, here 7, while x and y give
    // the place in the view. The centre is (0.5, 0.5), or (960, 540) on a 1920 by 1080 screen.
    EXPECT_TRUE(Near(cam.WorldToViewportPoint(ahead), Vector3(0.5f, 0.5f, 7)));
    EXPECT_TRUE(Near(cam.WorldToScreenPoint(ahead), Vector3(960, 540, 7), 1e-2f));
}

TEST_F(CameraTest, EdgesOfTheFieldOfViewMapToTheViewportEdges) {
    Camera& cam = MakeCamera("Cam", "MainCamera");
    cam.fieldOfView = 90;  // tan(45°) = 1: at depth d the view spans ±d vertically
    float aspect = cam.aspect();
    EXPECT_NEAR(aspect, 1920.0f / 1080.0f, 1e-5f);
    struct Case {
        Vector3 world;
        Vector3 viewport;
    };
    // At depth 4 the half-height is 4 and the half-width is 4 * aspect, about 7.11. In the last
    // row y = -2 is half way down from the centre, so it maps to (-2 / 4 + 1) / 2 = 0.25, and x =
    // -2 * aspect gives 0.25 the same way.
    const Case cases[] = {
        {{0, 4, 4}, {0.5f, 1, 4}},
        {{0, -4, 4}, {0.5f, 0, 4}},
        {{4 * aspect, 0, 4}, {1, 0.5f, 4}},
        {{-4 * aspect, -4, 4}, {0, 0, 4}},
        {{-2 * aspect, -2, 4}, {0.25f, 0.25f, 4}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(cam.WorldToViewportPoint(c.world), c.viewport));
        EXPECT_TRUE(Near(cam.ViewportToWorldPoint(c.viewport), c.world));
    }
    // These two only scale x and y by the screen size, and the depth passes through: 480 / 1920
    // and 270 / 1080 are both 0.25.
    EXPECT_TRUE(Near(cam.ViewportToScreenPoint(Vector3(1, 1, 2)), Vector3(1920, 1080, 2)));
    EXPECT_TRUE(Near(cam.ScreenToViewportPoint(Vector3(480, 270, 2)), Vector3(0.25f, 0.25f, 2)));
}

TEST_F(CameraTest, WorldScreenAndRayRoundTrip) {
    Camera& cam = MakeCamera("Cam", "MainCamera");
    cam.transform().SetPosition(Vector3(-3, 1.5f, 2));
    cam.transform().SetEulerAngles(Vector3(20, -45, 5));
    cam.rect = Rect(0.25f, 0, 0.5f, 1);  // a camera drawing into the middle half of the screen
    // Positions in the camera's own space, with z in front of it. The last one lies outside the
    // view even at full screen width: with a field of view of 60, the half-width at depth 3 is
    // about 3.08, less than 3.5. Conversions must therefore not clamp to the edges.
    const Vector3 points[] = {{0, 0, 5}, {-6, 3, 8}, {2, -1, 10}, {-3.5f, 1.5f, 3}};
    for (const Vector3& local : points) {
        Vector3 p = cam.transform().TransformPoint(local);
        Vector3 screen = cam.WorldToScreenPoint(p);
        // The camera is not scaled, so the local z is also the depth that the screen point must
        // carry.
        EXPECT_NEAR(screen.z, local.z, 1e-3f);
        EXPECT_TRUE(Near(cam.ScreenToWorldPoint(screen), p));
        Ray ray = cam.ScreenPointToRay(screen);
        // Projects the point onto the ray. GetPoint(along) is then the spot on the ray nearest to
        // p, and it equals p only if the ray really passes through it.
        float along = Vector3::Dot(p - ray.origin(), ray.direction());
        EXPECT_GT(along, 0);
        EXPECT_TRUE(Near(ray.GetPoint(along), p))
            << "the ray through a point's screen position passes through it";
    }
}

TEST_F(CameraTest, NonsenseCameraValuesWarnOnceAndKeepTheLastGoodOnes) {
    struct Case {
        const char* field;
        std::function<void(Camera&)> spoil;
        std::function<float(const CameraValues&)> read;
        float kept;
    };
    // When the planes are out of order the warning names the one that was changed: a near plane of
    // 2000 lies beyond the far plane at 1000, and a far plane of 0.1 lies in front of the near
    // plane at 0.3.
    const Case cases[] = {
        {"fieldOfView", [](Camera& c) { c.fieldOfView = 0; },
         [](const CameraValues& v) { return v.fieldOfView; }, 60},
        {"fieldOfView", [](Camera& c) { c.fieldOfView = 200; },
         [](const CameraValues& v) { return v.fieldOfView; }, 60},
        {"nearClipPlane", [](Camera& c) { c.nearClipPlane = -1; },
         [](const CameraValues& v) { return v.nearClipPlane; }, 0.3f},
        {"nearClipPlane", [](Camera& c) { c.nearClipPlane = 2000; },
         [](const CameraValues& v) { return v.nearClipPlane; }, 0.3f},
        {"farClipPlane", [](Camera& c) { c.farClipPlane = 0.1f; },
         [](const CameraValues& v) { return v.farClipPlane; }, 1000},
        {"farClipPlane", [](Camera& c) { c.farClipPlane = NAN; },
         [](const CameraValues& v) { return v.farClipPlane; }, 1000},
        {"rect", [](Camera& c) { c.rect.width = 0; },
         [](const CameraValues& v) { return v.rect.width; }, 1},
    };
    for (const Case& c : cases) {
        // A new world for each case means the defaults are the last good values, and no earlier
        // warning can suppress or add to the count.
        World fresh;
        GameObject& go = fresh.CreateGameObject("Cam");
        Camera& cam = go.AddComponent<Camera>();
        ScopedLogCapture log;
        c.spoil(cam);
        // This is the first read after the bad value. The step, the conversion and the dump below
        // use the camera again, yet the total must stay at one warning.
        EXPECT_EQ(c.read(cam.applied()), c.kept) << c.field;
        fresh.Step(0.02f);
        cam.WorldToScreenPoint(Vector3(0, 0, 5));
        nlohmann::json d;
        fresh.Dump(d);
        auto warnings = log.Texts(LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u) << c.field;
        // rfind with position 0 matches only at the start of the text, so this is a prefix test.
        // The space after the field name stops a longer name from matching.
        EXPECT_EQ(warnings[0].rfind(std::string("Camera on 'Cam': ") + c.field + " ", 0), 0u)
            << warnings[0];
        // In the two farClipPlane cases this shows that the dump writes the value in effect and
        // not the raw field, which still holds 0.1 or NaN.
        EXPECT_EQ(d.at("cameras")[0].at("farClipPlane"), 1000.0f);
    }
}

// A post effect like the vignette: sets a material value and draws through the material.
struct PostEffect : Behaviour {
    AssetRef<Material> material = std::make_shared<Material>();
    int calls = 0;
    int sourceWidth = 0;
    void OnRenderImage(RenderTexture& source, RenderTexture& destination) override {
        ++calls;
        sourceWidth = source.width;
        // The product is 1.0, which the test reads back from the material to show that the pass
        // ran with this value.
        material->SetFloat("_Vignette", 0.4f * 2.5f);
        Graphics::Blit(source, destination, material.get(), 0);
    }
};

TEST_F(CameraTest, PostRenderPassRunsOnTheMainCameraAndRecordsTheBlit) {
    Camera& main = MakeCamera("Main Camera", "MainCamera");
    PostEffect& effect = main.gameObject().AddComponent<PostEffect>();
    effect.material->name = "Vignette";
    Camera& other = MakeCamera("Other", "Untagged");
    PostEffect& ignored = other.gameObject().AddComponent<PostEffect>();

    // One pass runs per step, so three steps give three calls, three blits and a last blit stamped
    // with frame 3.
    Steps(3);
    EXPECT_EQ(effect.calls, 3);
    EXPECT_EQ(effect.sourceWidth, 1920);
    EXPECT_EQ(ignored.calls, 0) << "only the main camera renders";
    const RenderState& rs = RenderSettings::Get();
    EXPECT_EQ(rs.blitCount(), 3);
    EXPECT_EQ(rs.lastBlit().material, "Vignette");
    EXPECT_EQ(rs.lastBlit().pass, 0);
    EXPECT_EQ(rs.lastBlit().frame, 3);
    EXPECT_FLOAT_EQ(effect.material->GetFloat("_Vignette"), 1.0f);

    effect.SetEnabled(false);
    Steps(1);
    EXPECT_EQ(effect.calls, 3) << "a disabled behaviour gets no pass";

    // Without a material the blit is a plain copy, called here directly and not from a render
    // pass. The new target counts just this one.
    RenderTexture src(4, 4), dst(4, 4);
    Graphics::Blit(src, dst);
    EXPECT_EQ(dst.lastMaterial, "");
    EXPECT_EQ(dst.blits, 1);
}

}  // namespace
}  // namespace sg

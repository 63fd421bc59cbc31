// Pictures of the content at fixed times, drawn offscreen as `storygame shot` draws them, checked
// against facts that a blank or wrong picture cannot meet: a dialogue page darkens its box, the
// night's fog colour takes the far field, and a walking character's pixels move.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "app/Session.h"
#include "platform/core/World.h"
#include "platform/rendering/RenderState.h"
#include "support/WorldTest.h"
#include "view/OffscreenView.h"

namespace sg::view {
namespace {

namespace fs = std::filesystem;
constexpr int kW = 640, kH = 360;

class PictureTest : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef SG_VIEW_ENABLED
        GTEST_SKIP() << "the view was built without SDL2, OpenGL/EGL and Dear ImGui: "
                     << kViewInstallHint;
#endif
        std::string error;
        ASSERT_TRUE(view.Open(kW, kH, error)) << error;
    }

    // A run of the built-in content from `scene`, on a store of its own.
    std::unique_ptr<GameSession> Start(const std::string& scene) {
        SessionOptions o;
        o.content = (fs::path(SG_SOURCE_DIR) / "game").string();
        o.from = scene;
        o.prefs = (folder.path() / (scene + ".json")).string();
        auto session = std::make_unique<GameSession>(o);
        EXPECT_TRUE(session->Open()) << session->error();
        return session;
    }

    static void RunTo(GameSession& s, double seconds) {
        while (s.world().time().unscaledTime + 1e-6 < seconds) s.Step();
    }

    Picture Take(GameSession& s) {
        view.Draw(s.world());
        return view.Read();
    }

    // A canvas rectangle (reference units, origin bottom left) in picture pixels.
    Color MeanOfCanvasRect(const Picture& p, float x, float y, float w, float h) const {
        float sx = kW / 1920.0f, sy = kH / 1080.0f;
        return p.Mean(static_cast<int>(x * sx), static_cast<int>((1080 - y - h) * sy),
                      static_cast<int>((x + w) * sx), static_cast<int>((1080 - y) * sy));
    }

    // Where a world point lands in the picture (pixels from the top left); false behind the eye.
    bool Project(const Vector3& world, float& px, float& py) const {
        const SceneFrame& f = view.sceneFrame();
        Matrix4x4 viewProj = f.camera.Projection(static_cast<float>(kW) / kH) * f.camera.View();
        Vector4 clip = viewProj * Vector4(world.x, world.y, world.z, 1);
        if (clip.w <= 0) return false;
        px = (clip.x / clip.w * 0.5f + 0.5f) * kW;
        py = (1 - (clip.y / clip.w * 0.5f + 0.5f)) * kH;
        return true;
    }

    static float Brightness(const Color& c) { return (c.r + c.g + c.b) / 3; }

    test::TempFolder folder;
    OffscreenView view;
};

TEST_F(PictureTest, ADialoguePageDarkensItsBoxAgainstTheRoomOnlyOnceItOpens) {
    auto home = Start("Home");
    // The eyes open (a black curtain fades over 1.5 s); the first page opens at 1.5 s.
    RunTo(*home, 1.0);
    Picture before = Take(*home);
    RunTo(*home, 4.0);
    Picture open = Take(*home);

    // The box: 1600 × 220 at 400 below the centre; the room just above it.
    auto box = [&](const Picture& p) { return MeanOfCanvasRect(p, 200, 60, 1520, 160); };
    auto room = [&](const Picture& p) { return MeanOfCanvasRect(p, 200, 270, 1520, 100); };
    EXPECT_LT(ColorDistance(box(before), room(before)), 0.06f);
    EXPECT_GT(Brightness(room(open)) - Brightness(box(open)), 0.3f);
    // Not a dark picture: the room is lit once the curtain is gone.
    EXPECT_GT(Brightness(room(open)), 0.4f);
}

TEST_F(PictureTest, TheNightFogColourTakesTheFarField) {
    auto alley = Start("Event");
    RunTo(*alley, 1.0);
    Picture fogged = Take(*alley);
    const SceneFrame& frame = view.sceneFrame();
    ASSERT_TRUE(frame.fog.enabled);
    Color fog = frame.fog.color;
    // The floor well inside the fog's reach, straight ahead; and the floor near the player.
    Vector3 eye = frame.camera.position;
    Vector3 ahead = frame.camera.rotation * Vector3::forward;
    ahead.y = 0;
    ahead = ahead.normalized();
    float farX, farY, nearX, nearY;
    ASSERT_TRUE(Project(Vector3(eye.x, 0, eye.z) + ahead * (frame.fog.end * 0.8f), farX, farY));
    ASSERT_TRUE(Project(Vector3(eye.x, 0, eye.z) + ahead * 4.0f, nearX, nearY));
    ASSERT_GT(nearY, farY + 20);
    auto around = [](const Picture& p, float x, float y) {
        return p.Mean(static_cast<int>(x) - 20, static_cast<int>(y) - 2, static_cast<int>(x) + 20,
                      static_cast<int>(y) + 3);
    };
    Color farFogged = around(fogged, farX - 80, farY);  // beside the player, not behind it
    EXPECT_LT(ColorDistance(farFogged, fog), 0.04f);

    // The same frame without fog: the far floor shows its own light, not the fog's colour.
    RenderState* render = alley->world().FindService<RenderState>();
    ASSERT_NE(render, nullptr);
    render->fog = false;
    Picture clear = Take(*alley);
    render->fog = true;
    EXPECT_GT(ColorDistance(around(clear, farX - 80, farY), fog), 0.06f);
    EXPECT_GT(ColorDistance(around(fogged, nearX - 80, nearY), fog), 0.04f);
}

TEST_F(PictureTest, MumsPixelsLeaveWhereSheStoodAsSheWalksOver) {
    auto home = Start("Home");
    RunTo(*home, 4.0);
    auto mumLike = [](const Color& c) { return c.r > c.b + 0.25f && c.r > c.g + 0.12f; };
    auto measure = [&](const Picture& p, double& count, double& cx, double& cy) {
        count = cx = cy = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                if (mumLike(p.At(x, y))) {
                    ++count;
                    cx += x;
                    cy += y;
                }
        if (count > 0) cx /= count, cy /= count;
    };
    Picture waiting = Take(*home);
    // Her middle, where she stands while the first page waits for the advance button.
    Vector3 start =
        home->world().FindByPath("MorningStory/Mum")->transform().position() + Vector3(0, 0.9f, 0);
    float sx, sy;
    ASSERT_TRUE(Project(start, sx, sy));
    // Advanced: she walks 3 m over to the player.
    home->world().input().TapButton("Submit");
    RunTo(*home, 7.0);
    Picture walked = Take(*home);
    EXPECT_NEAR(home->world().FindByPath("MorningStory/Mum")->transform().position().z, 3, 0.05f);

    double n1, x1, y1, n2, x2, y2;
    measure(waiting, n1, x1, y1);
    measure(walked, n2, x2, y2);
    ASSERT_GT(n1, 100);
    EXPECT_TRUE(mumLike(waiting.At(static_cast<int>(sx), static_cast<int>(sy))));
    EXPECT_FALSE(mumLike(walked.At(static_cast<int>(sx), static_cast<int>(sy))));
    EXPECT_GT(std::hypot(x2 - x1, y2 - y1), 8);
}

}  // namespace
}  // namespace sg::view

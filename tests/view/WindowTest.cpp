// The window played as a player and an author would: SDL events on the window's queue (keys,
// mouse motion, buttons, typed text) run through the window's own mapping into the game and the
// panels, on SDL's offscreen video driver, a frame of the fixed step at a time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Session.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/rendering/Camera.h"
#include "platform/ui/Text.h"
#include "support/WorldTest.h"
#include "view/OffscreenView.h"
#include "view/SceneDrawables.h"
#ifdef SG_VIEW_ENABLED
#include <SDL.h>

#include "view/gl/Panels.h"
#include "view/gl/ViewApp.h"
#endif

namespace sg::view {
namespace {

#ifndef SG_VIEW_ENABLED
TEST(WindowTest, NeedsTheWindowsLibraries) {
    GTEST_SKIP() << "the view was built without SDL2, OpenGL/EGL and Dear ImGui: "
                 << kViewInstallHint;
}
#else

namespace fs = std::filesystem;
constexpr double kDt = 1.0 / 60.0;

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override { setenv("SDL_VIDEODRIVER", "offscreen", 1); }

    // The window on the content's Home, on a store of its own (with `day` in it when > 0).
    void OpenHome(int day = 0) {
        fs::path prefs = folder.path() / "prefs.json";
        if (day > 0) {
            PrefsStore store(prefs);
            store.SetInt("Day", day);
            ASSERT_TRUE(store.Save());
        }
        ViewOptions o;
        o.content = (fs::path(SG_SOURCE_DIR) / "game").string();
        o.from = "Home";
        o.prefs = prefs.string();
        o.quiet = true;
        o.width = 480;
        o.height = 720;
        app = std::make_unique<ViewApp>(o);
        ASSERT_EQ(app->Open(), 0);
        app->panels().RecordItems(true);
        // SDL's own events of a new window (shown, exposed) are not the test's.
        Frames(1);
    }

    // Each frame spends exactly one fixed step.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(app->Frame(kDt));
    }
    void RunTo(double seconds) {
        while (app->world().time().unscaledTime + 1e-6 < seconds) ASSERT_TRUE(app->Frame(kDt));
    }

    static void Push(SDL_Event& e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    static void Key(SDL_Scancode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = code;
        e.key.keysym.sym = SDL_GetKeyFromScancode(code);
        Push(e);
    }
    void MoveMouse(float x, float y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = static_cast<int>(x);
        e.motion.y = static_cast<int>(y);
        e.motion.xrel = e.motion.x - mouseX_;
        e.motion.yrel = e.motion.y - mouseY_;
        mouseX_ = e.motion.x, mouseY_ = e.motion.y;
        Push(e);
    }
    void MouseButton(bool down) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = mouseX_;
        e.button.y = mouseY_;
        Push(e);
    }
    static void Type(const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::strncpy(e.text.text, text, sizeof e.text.text - 1);
        Push(e);
    }
    // Points to it, presses and releases, a frame each, as a hand would.
    void Click(float x, float y) {
        MoveMouse(x, y);
        Frames(1);
        MouseButton(true);
        Frames(1);
        MouseButton(false);
        Frames(1);
    }

    const ItemRect& Item(const std::string& key) {
        const ItemRect* r = app->panels().FindItem(key);
        if (!r) ADD_FAILURE() << "the panels did not show '" << key << "'";
        static const ItemRect none;
        return r ? *r : none;
    }

    bool TranscriptHas(const std::string& kind, const std::string& text) const {
        for (const TranscriptLine& l : app->panels().lines())
            if (l.kind == kind && l.text == text) return true;
        return false;
    }

    // Where a world point shows in the window (its pixels); false behind the eye.
    bool Project(const Vector3& point, float& x, float& y) const {
        ItemRect view = app->gameView();
        float w = view.x1 - view.x0, h = view.y1 - view.y0;
        const ViewCamera& camera = app->sceneFrame().camera;
        Vector4 clip =
            camera.Projection(w / h) * camera.View() * Vector4(point.x, point.y, point.z, 1);
        if (clip.w <= 0) return false;
        x = view.x0 + (clip.x / clip.w * 0.5f + 0.5f) * w;
        y = view.y0 + (0.5f - clip.y / clip.w * 0.5f) * h;
        return true;
    }

    Vector3 PlayerAt() {
        return app->world().FindByPath("GameController/Player")->transform().position();
    }

    test::TempFolder folder;
    std::unique_ptr<ViewApp> app;
    int mouseX_ = 0, mouseY_ = 0;
};

TEST_F(WindowTest, ThePlayerWalksWhereTheHeldKeySaysAndStandsStillWithout) {
    // Day 2: a quiet morning, no story holding the player.
    ASSERT_NO_FATAL_FAILURE(OpenHome(2));
    Frames(30);
    Vector3 start = PlayerAt();
    Frames(30);
    EXPECT_LT((PlayerAt() - start).magnitude(), 0.01f) << "moved with no key held";

    struct Case {
        SDL_Scancode key;
        Vector3 way;  // the world direction, the main camera looking along +z
    };
    const Case cases[] = {{SDL_SCANCODE_W, Vector3(0, 0, 1)},
                          {SDL_SCANCODE_RIGHT, Vector3(1, 0, 0)},
                          {SDL_SCANCODE_S, Vector3(0, 0, -1)},
                          {SDL_SCANCODE_LEFT, Vector3(-1, 0, 0)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetScancodeName(c.key));
        Vector3 from = PlayerAt();
        Key(c.key, true);
        Frames(45);
        Key(c.key, false);
        // A keyboard axis eases back to zero in a third of a second.
        Frames(30);
        Vector3 walked = PlayerAt() - from;
        walked.y = 0;
        EXPECT_GT(Vector3::Dot(walked, c.way), 1.0f);
        EXPECT_LT((walked - c.way * Vector3::Dot(walked, c.way)).magnitude(), 0.2f);
        // Released: it stays stopped.
        Vector3 stopped = PlayerAt();
        Frames(20);
        EXPECT_LT((PlayerAt() - stopped).magnitude(), 0.01f);
    }
}

TEST_F(WindowTest, ReturnAdvancesTheDialoguePageToTheNextOne) {
    ASSERT_NO_FATAL_FAILURE(OpenHome());
    // The first page is typed out by 3.9 s and then waits for the advance button.
    RunTo(4.5);
    ASSERT_TRUE(TranscriptHas("dialogue", "Mum: Wake up, sleepyhead! You'll be late for school."));
    EXPECT_FALSE(TranscriptHas("dialogue", "(closed)"));
    Key(SDL_SCANCODE_RETURN, true);
    Frames(1);
    Key(SDL_SCANCODE_RETURN, false);
    Frames(1);
    EXPECT_TRUE(TranscriptHas("dialogue", "(closed)"));
    // Mum walks over, then the next page is typed onto the narration display.
    RunTo(9);
    EXPECT_TRUE(TranscriptHas("dialogue", "Mum: Breakfast is on the table."));
    GameObject* narration = app->world().FindByPath("MorningStory/StoryCanvas/Narration");
    ASSERT_NE(narration, nullptr);
    ASSERT_NE(narration->GetComponent<Text>(), nullptr);
    EXPECT_EQ(narration->GetComponent<Text>()->text, "Breakfast is on the table.");
}

TEST_F(WindowTest, AFieldIsEditedThroughTheInspectorWithTheMouseAndKeyboard) {
    struct Case {
        const char* object;
        const char* field;  // the inspector's key
        const char* typed;  // null: a click is the edit
    };
    const Case cases[] = {{"Main Camera", "field:Camera.fieldOfView", "75"},
                          {"Floor", "field:BoxCollider.isTrigger", nullptr}};
    // The first page waits for Submit: a Return that reached the game would close it.
    ASSERT_NO_FATAL_FAILURE(OpenHome());
    RunTo(4.2);
    ASSERT_TRUE(TranscriptHas("dialogue", "Mum: Wake up, sleepyhead! You'll be late for school."));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        GameObject* object = app->world().FindByPath(c.object);
        ASSERT_NE(object, nullptr);
        // The hierarchy lists it; a click on its node selects it.
        const ItemRect& node = Item(std::string("hierarchy:") + c.object);
        Click((node.x0 + node.x1) / 2, (node.y0 + node.y1) / 2);
        ASSERT_EQ(app->panels().selected(), object);
        Frames(1);
        // The field's widget starts at its left edge (the label is on its right).
        const ItemRect& field = Item(c.field);
        float h = field.y1 - field.y0;
        Click(field.x0 + h / 2, field.y0 + h / 2);
        if (c.typed) {
            Type(c.typed);
            Frames(1);
            Key(SDL_SCANCODE_RETURN, true);
            Frames(1);
            Key(SDL_SCANCODE_RETURN, false);
            Frames(1);
        }
    }
    EXPECT_FLOAT_EQ(app->world().FindByPath("Main Camera")->GetComponent<Camera>()->fieldOfView,
                    75);
    EXPECT_TRUE(app->world().FindByPath("Floor")->GetComponent<BoxCollider>()->isTrigger);
    // Return went to the field, not to the game as its Submit button.
    Frames(2);
    EXPECT_FALSE(TranscriptHas("dialogue", "(closed)"));
}

TEST_F(WindowTest, ACtrlClickInTheViewSelectsTheObjectAndTheHierarchyOpensToIt) {
    ASSERT_NO_FATAL_FAILURE(OpenHome());
    RunTo(2);
    GameObject* mum = app->world().FindByPath("MorningStory/Mum");
    ASSERT_NE(mum, nullptr);
    float x, y;
    // Her right side: her middle is seen through the kitchen doorway's trigger volume, which a
    // pick takes first, as it is drawn nearer.
    ASSERT_TRUE(Project(mum->transform().position() + Vector3(0.25f, 0.9f, 0), x, y));
    // A plain click is the game's.
    Click(x, y);
    EXPECT_EQ(app->panels().selected(), nullptr);
    EXPECT_EQ(app->panels().FindItem("hierarchy:MorningStory/Mum"), nullptr);
    Key(SDL_SCANCODE_LCTRL, true);
    Frames(1);
    Click(x, y);
    Key(SDL_SCANCODE_LCTRL, false);
    Frames(1);
    EXPECT_EQ(app->panels().selected(), mum)
        << (app->panels().selected() ? app->panels().selected()->Path() : "nothing");
    EXPECT_NE(app->panels().FindItem("hierarchy:MorningStory/Mum"), nullptr);
}

#endif

}  // namespace
}  // namespace sg::view

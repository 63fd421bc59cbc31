// Immediate-mode labels: collected per GUI pass; a label new to the pass goes into the transcript.
#include "UITestWorld.h"
#include "platform/ui/UISystem.h"

namespace sg::uitest {
namespace {

// Size, colour and font style are all set explicitly, so a later test can follow them from the
// scene into the collected label.
constexpr const char* kPrompt = R"({"objects": [
    {"name": "Player", "components": [{"component": "LabelDrawer", "text": "[e] Check",
      "style": {"fontSize": 20, "textColor": [1, 1, 0, 1], "fontStyle": 1}}]}
]})";

TEST_F(UITest, LabelIsWrittenOnceWhileDrawnAndAgainWhenItReturns) {
    Open(kPrompt);
    auto* drawer = Object("Player").GetComponent<LabelDrawer>();
    // The label is drawn in each of the five frames but is new only in the first, so one line is
    // expected.
    Frames(5);
    EXPECT_EQ(Lines("label"), (std::vector<std::string>{"[e] Check"}));

    drawer->show = false;
    // One frame without the label is enough to empty the collected list, and this is what makes
    // the label count as new when it returns.
    Frames(1);
    EXPECT_TRUE(world.Service<UISystem>().labels().empty());
    drawer->show = true;
    Frames(3);
    EXPECT_EQ(Lines("label"), (std::vector<std::string>{"[e] Check", "[e] Check"}));
}

TEST_F(UITest, LabelsOfTheLastPassKeepRectStyleAndTint) {
    Open(kPrompt);
    GUI::color = Color(1, 1, 1, 0.5f);
    Frames(1);
    // The tint is static state, so it is put back to white before any check can end the test and
    // leak it into others. The label already collected keeps its alpha of 0.5.
    GUI::color = Color::white;
    const auto& labels = world.Service<UISystem>().labels();
    // An ASSERT, because the lines below index the first label and must not run on an empty list.
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].text, "[e] Check");
    EXPECT_EQ(labels[0].rect, Rect(910, 1015, 100, 50));
    EXPECT_EQ(labels[0].style.fontSize, 20);
    EXPECT_EQ(labels[0].style.fontStyle, 1);
    EXPECT_EQ(labels[0].style.textColor, Color(1, 1, 0, 1));
    EXPECT_FLOAT_EQ(labels[0].color.a, 0.5f);
}

TEST_F(UITest, ChangedLabelTextIsWrittenAndTwoLabelsOfOnePassAreWrittenOnce) {
    GameObject& go = world.CreateGameObject("HUD");
    auto& a = go.AddComponent<LabelDrawer>();
    auto& b = go.AddComponent<LabelDrawer>();
    a.text = b.text = "Hint";
    Frames(2);
    EXPECT_EQ(Lines("label"), (std::vector<std::string>{"Hint"}));
    // The first drawer goes on showing "Hint", which is therefore not new and gives no second
    // line; only "Other" is added.
    b.text = "Other";
    Frames(2);
    EXPECT_EQ(Lines("label"), (std::vector<std::string>{"Hint", "Other"}));
}

TEST_F(UITest, LabelDrawnOutsideGuiPassIsIgnoredWithOneWarning) {
    struct UpdateDrawer : Behaviour {
        void Update() override { GUI::Label(Rect(0, 0, 10, 10), "too early"); }
    };
    world.CreateGameObject("D").AddComponent<LabelDrawer>();  // brings the GUI passes up
    world.CreateGameObject("U").AddComponent<UpdateDrawer>();
    // Three frames make three misplaced calls, and a single warning is expected for them.
    Frames(3);
    EXPECT_FALSE(world.transcript().Contains("label", "too early"));
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              (std::vector<std::string>{"GUI label 'too early' drawn outside OnGUI is ignored"}));
}

TEST_F(UITest, GuiButtonReportsAPointerPressInsideItsRect) {
    struct Clicker : Behaviour {
        int clicks = 0;
        void OnGUI() override {
            if (GUI::Button(Rect(100, 100, 200, 50), "Start")) ++clicks;
        }
    };
    auto& c = world.CreateGameObject("Menu").AddComponent<Clicker>();
    // The height of 600 fixes the flip of the y axis: 600 - 475 = 125, inside the rect's 100 to
    // 150, and x 150 lies inside 100 to 300.
    world.screenSize = Vector2(800, 600);
    // Pointer coordinates count from the bottom left: y 475 is 125 from the top.
    world.input().SetPointer(Vector2(150, 475));
    world.input().TapPointer(0);
    Frames(1);
    EXPECT_EQ(c.clicks, 1);
    Frames(1);
    EXPECT_EQ(c.clicks, 1);                       // down only on the frame of the press
    world.input().SetPointer(Vector2(150, 125));  // 475 from the top: outside
    world.input().TapPointer(0);
    Frames(1);
    EXPECT_EQ(c.clicks, 1);
    // The caption of a GUI button reaches the transcript as a label line too.
    EXPECT_TRUE(world.transcript().Contains("label", "Start"));
}

}  // namespace
}  // namespace sg::uitest

// Texts that change show in the transcript once, as "<path>: <text>".
#include "UITestWorld.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

namespace sg::uitest {
namespace {

// Steps a fresh world frame by frame and compares the transcript's "text" lines with what was on
// screen at the end of each frame. The tests write the text fields directly, so a change is
// noticed only when Frames runs. Lines returns the whole history since the world was made, so the
// expected lists grow through a test.
constexpr const char* kHud = R"({"objects": [
    {"name": "Canvas", "components": [{"component": "Canvas"}], "children": [
        {"name": "Clock", "components": [{"component": "Text", "text": "08:00"}]},
        {"name": "Prompt", "components": [{"component": "RichText"}]}
    ]}
]})";

TEST_F(UITest, TextAppearsWhenFirstShownAndOnceForEachChange) {
    Open(kHud);
    Frames(1);
    EXPECT_EQ(
        Lines("text"),
        (std::vector<std::string>{"Canvas/Clock: 08:00"}));  // the empty prompt is not written

    auto* clock = Object("Canvas/Clock").GetComponent<Text>();
    clock->text = "08:01";
    // Three frames with one value must add a single line.
    Frames(3);
    clock->text = "08:02";
    Frames(2);
    EXPECT_EQ(Lines("text"), (std::vector<std::string>{"Canvas/Clock: 08:00", "Canvas/Clock: 08:01",
                                                       "Canvas/Clock: 08:02"}));
}

TEST_F(UITest, RichTextChangesShowAndAnEmptyTextIsNotWritten) {
    Open(kHud);
    Frames(1);
    auto* prompt = Object("Canvas/Prompt").GetComponent<RichText>();
    prompt->text = "Locked";
    Frames(1);
    // The empty value adds no line but still counts as a change; without this frame the second
    // "Locked" would equal the last one seen and stay unwritten.
    prompt->text = "";
    Frames(1);
    prompt->text = "Locked";  // shown again after being cleared
    Frames(1);
    EXPECT_EQ(Lines("text"),
              (std::vector<std::string>{"Canvas/Clock: 08:00", "Canvas/Prompt: Locked",
                                        "Canvas/Prompt: Locked"}));
}

TEST_F(UITest, HiddenTextIsNotWrittenUntilItShowsAgain) {
    Open(kHud);
    Frames(1);
    auto* clock = Object("Canvas/Clock").GetComponent<Text>();

    // Deactivating the parent hides Clock as well, although Clock's own flag is untouched.
    Object("Canvas").SetActive(false);
    clock->text = "09:00";
    Frames(2);
    EXPECT_EQ(Lines("text").size(), 1u);

    Object("Canvas").SetActive(true);
    Frames(1);
    EXPECT_EQ(Lines("text").back(), "Canvas/Clock: 09:00");

    clock->SetEnabled(false);
    clock->text = "09:01";
    Frames(1);
    clock->SetEnabled(true);
    // 09:01 was never on screen, and 09:00 equals the last line written, so re-enabling adds
    // nothing.
    clock->text = "09:00";  // back to what was last on screen before the disabled spell
    Frames(2);
    EXPECT_EQ(Lines("text"),
              (std::vector<std::string>{"Canvas/Clock: 08:00", "Canvas/Clock: 09:00"}));
}

TEST_F(UITest, TextStartingInactiveAppearsWhenActivated) {
    Open(
        R"({"objects": [{"name": "Note", "active": false, "components": [{"component": "Text", "text": "A clue"}]}]})");
    Frames(2);
    EXPECT_TRUE(Lines("text").empty());
    Object("Note").SetActive(true);
    Frames(1);
    EXPECT_EQ(Lines("text"), (std::vector<std::string>{"Note: A clue"}));
}

TEST_F(UITest, TextSetDuringGuiIsWrittenAtTheEndOfThatFrame) {
    struct Writer : Behaviour {
        Text* target = nullptr;
        void OnGUI() override { target->text = "written in OnGUI"; }
    };
    GameObject& go = world.CreateGameObject("Label");
    auto& text = go.AddComponent<Text>();
    // The target must be set before the first frame, because OnGUI dereferences it.
    go.AddComponent<Writer>().target = &text;
    Frames(1);
    EXPECT_EQ(Lines("text"), (std::vector<std::string>{"Label: written in OnGUI"}));
    EXPECT_EQ(world.transcript().lines().back().frame, 1);
}

}  // namespace
}  // namespace sg::uitest

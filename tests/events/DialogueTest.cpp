// Dialogue pages: the typewriter's pacing, advancing and auto-closing, and the small panels.
#include "EventTestSupport.h"
#include "events/AnimateText.h"
#include "events/DialoguePanels.h"
#include "events/ToggleTextVisibility.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sg::testing {
namespace {

// Steps the typewriter, the dialogue step and the small panels frame by frame and checks when text
// appears and pages close. TypewriterTest runs AnimateText alone; DialogueStepTest puts it behind
// an EventActivator, so a page goes from ActivateEvent to the typed line and then to DoneText or
// the auto-close, which moves the event on. At sixty frames a second and the default delay, a
// character takes 3 frames and an auto-close 150. PanelTest calls the panel components directly,
// without an event.
class TypewriterTest : public EventTest {
protected:
    AnimateText& MakeTypewriter() {
        GameObject& go = Make("Line");
        text = &go.AddComponent<Text>();
        return go.AddComponent<AnimateText>();
    }
    Text* text = nullptr;
};

// One character is due every 3 frames: one is shown at frame 3, nine at frame 29 (the ninth came
// at 27), and the tenth at frame 30 also clears begin.
TEST_F(TypewriterTest, ATenCharacterLineAtSixtyFramesPerSecondIsCompleteAfterThirtyFrames) {
    AnimateText& typer = MakeTypewriter();
    typer.autoText = false;
    Frames(1);  // Start
    typer.StartAnimate("0123456789");
    typer.wait = 0;
    Frames(3);
    EXPECT_EQ(text->text, "0");
    Frames(26);
    EXPECT_EQ(text->text, "012345678");
    EXPECT_TRUE(typer.begin);
    Frames(1);
    EXPECT_EQ(text->text, "0123456789");
    EXPECT_FALSE(typer.begin);
}

// The scale is already 1 while the close is still pending, so it is restored when the auto-close
// is set up, not 2.5 seconds later when it fires.
TEST_F(TypewriterTest, ItTypesInUnscaledTimeAndTheAutoCloseRestoresTimeScaleOne) {
    AnimateText& typer = MakeTypewriter();
    Frames(1);
    Time::SetTimeScale(0);
    typer.StartAnimate("0123456789");
    typer.wait = 0;
    Frames(30);
    EXPECT_EQ(text->text, "0123456789");
    EXPECT_FLOAT_EQ(Time::timeScale(), 1) << "the auto-close sets the time scale back";
    EXPECT_TRUE(typer.autoClosePending());
}

// The line is 3 bytes but 2 characters. A reveal byte by byte would show half a UTF-8 sequence
// after the second frame.
TEST_F(TypewriterTest, AMultiByteCharacterIsRevealedWhole) {
    AnimateText& typer = MakeTypewriter();
    typer.delay = 0;
    typer.autoText = false;
    Frames(1);
    typer.StartAnimate("a\xC3\xA9");  // "aé"
    Frames(1);
    EXPECT_EQ(text->text, "a");
    Frames(1);
    EXPECT_EQ(text->text, "a\xC3\xA9");
    EXPECT_FALSE(typer.begin);
}

TEST_F(TypewriterTest, AnIndexPastTheLineCompletesItWithoutReadingOutside) {
    AnimateText& typer = MakeTypewriter();
    typer.autoText = false;
    typer.delay = 0;
    Frames(1);
    typer.StartAnimate("abc");
    // Moves the reveal index far past the 3 characters. The next frame must end the line and leave
    // the display empty, not fill in the rest.
    typer.i = 50;
    Frames(1);
    EXPECT_FALSE(typer.begin);
    EXPECT_EQ(text->text, "");
}

// All pages built here share one Text and one AnimateText, so a timer set for one page can still
// be pending when the next page types on the same display.
class DialogueStepTest : public EventTest {
protected:
    // A dialogue box with a speaker name and a text display, wired into an activator.
    EventActivator& MakeDialogueEvent(bool autoText) {
        GameObject& canvas = Make("Canvas");
        GameObject& box = Make("Box", &canvas);
        boxImage = &box.AddComponent<Image>();
        GameObject& name = Make("Name", &canvas);
        nameLabel = &name.AddComponent<Text>();
        GameObject& line = Make("Line", &canvas);
        lineText = &line.AddComponent<Text>();
        typer = &line.AddComponent<AnimateText>();
        typer->autoText = autoText;
        for (GameObject* g : {&box, &name, &line}) g->SetActive(false);
        EventActivator& event = MakeEvent("Kitchen");
        // Pages that name no display use the activator's. AddPage leaves showText unset, so its
        // pages end up on lineText.
        event.DialogText = lineText;
        event.textBoxVar = boxImage;
        event.nameText = nameLabel;
        return event;
    }
    EventSetting& AddPage(EventActivator& event, const std::string& speaker,
                          const std::string& line) {
        auto& page = AddStep(event, ParametersType::Dialogue);
        page.stringVar = speaker;
        page.message = line;
        return page;
    }
    std::vector<std::string> DialogueLines() { return world.transcript().Texts("dialogue"); }

    Image* boxImage = nullptr;
    Text* nameLabel = nullptr;
    Text* lineText = nullptr;
    AnimateText* typer = nullptr;
};

TEST_F(DialogueStepTest, APageShowsTheBoxNameAndTypedLineWithTheActivatorsDisplays) {
    EventActivator& event = MakeDialogueEvent(false);
    EventSetting& page = AddPage(event, "Mum", "Wake up!");
    AddMarker(event, 1);
    event.ActivateEvent();
    EXPECT_EQ(page.showText.Get(), lineText);
    EXPECT_TRUE(lineText->gameObject().activeSelf());
    EXPECT_TRUE(boxImage->gameObject().activeSelf());
    EXPECT_TRUE(nameLabel->gameObject().activeSelf());
    EXPECT_EQ(nameLabel->text, "Mum");
    EXPECT_EQ(typer->source.Get(), &page);
    Frames(8 * 3);
    EXPECT_EQ(lineText->text, "Wake up!");
    EXPECT_EQ(DialogueLines(), std::vector<std::string>{"Mum: Wake up!"});
    // Five seconds, twice the auto-close delay, so an unwanted close would have happened by now.
    Frames(300);
    EXPECT_FALSE(Marked(1)) << "without autoText the page waits for the advance";
    // The line is complete, so one DoneText closes the page, hides its three displays and runs the
    // next step within the call.
    typer->DoneText();
    EXPECT_TRUE(Marked(1));
    EXPECT_FALSE(lineText->gameObject().activeSelf());
    EXPECT_FALSE(boxImage->gameObject().activeSelf());
    EXPECT_FALSE(nameLabel->gameObject().activeSelf());
    EXPECT_EQ(DialogueLines(), (std::vector<std::string>{"Mum: Wake up!", "(closed)"}));
}

// DoneText does two things. On an unfinished line it fills in the rest and sets no auto-close,
// even with autoText on; on a complete line it closes the page. After 3 frames one of 30
// characters is shown, so both cases are met.
TEST_F(DialogueStepTest, TwoQuickPressesCompleteTheLineThenCloseThePageWithNoAutoClose) {
    EventActivator& event = MakeDialogueEvent(true);
    AddPage(event, "", "A long line that takes a while");
    // Holds the event at step 1. If the page were the last step, the event would end and runEvent
    // would be 0 again.
    AddStep(event, ParametersType::Wait).floatVar = 10;
    event.ActivateEvent();
    Frames(3);
    typer->DoneText();
    EXPECT_EQ(lineText->text, "A long line that takes a while");
    EXPECT_FALSE(typer->autoClosePending());
    EXPECT_EQ(event.runEvent, 0);
    typer->DoneText();
    EXPECT_EQ(event.runEvent, 1);
    EXPECT_EQ(DialogueLines(),
              (std::vector<std::string>{"A long line that takes a while", "(closed)"}));
}

// Two characters are complete at frame 6 and 2.5 seconds are 150 frames, so the page is open at
// frame 155 and closed at 156.
TEST_F(DialogueStepTest, AutoTextClosesThePageTwoAndAHalfSecondsAfterTheLineIsComplete) {
    EventActivator& event = MakeDialogueEvent(true);
    AddPage(event, "Dad", "Hi");
    AddMarker(event, 1);
    event.ActivateEvent();
    Frames(6);  // two characters
    ASSERT_FALSE(typer->begin);
    Frames(149);
    EXPECT_FALSE(Marked(1));
    Frames(1);
    EXPECT_TRUE(Marked(1));
}

// Closing by hand must cancel page one's timer. Counted from that close, the old timer would fire
// at frame 150, while page two is complete at 9 and due at 159. At frame 150 it must still be
// open.
TEST_F(DialogueStepTest, APendingAutoCloseDoesNotCloseTheNextPageEarly) {
    EventActivator& event = MakeDialogueEvent(true);
    AddPage(event, "Mum", "One");
    AddPage(event, "Mum", "Two");
    AddMarker(event, 1);
    event.ActivateEvent();
    Frames(9);  // "One" complete: auto-close due in 2.5 s
    ASSERT_TRUE(typer->autoClosePending());
    typer->DoneText();  // closed by hand; page two starts on the same display
    EXPECT_EQ(event.runEvent, 1);
    Frames(150);  // the first timer would have fired here
    EXPECT_EQ(event.runEvent, 1) << "page two was closed by the first page's timer";
    EXPECT_FALSE(Marked(1));
    Frames(9 + 150);
    EXPECT_TRUE(Marked(1));
}

// Two events type on one display. Counted from the start of the second line, the first line's
// close would fall at frame 150 and the second's at 159, and the checks are made at those two
// frames. The first event stays on its page, since another event's line does not advance it.
TEST_F(DialogueStepTest, AStaleAutoCloseOfOneEventDoesNotCloseAnotherEventsPage) {
    EventActivator& first = MakeDialogueEvent(true);
    AddPage(first, "Mum", "One");
    AddStep(first, ParametersType::Wait).floatVar = 100;
    EventActivator& second = MakeEvent("Hall");
    auto& page = AddStep(second, ParametersType::Dialogue);
    page.showText = lineText;
    page.message = "Two";
    AddMarker(second, 1);
    first.ActivateEvent();
    Frames(9);  // "One" complete: its auto-close is due 2.5 s later
    ASSERT_TRUE(typer->autoClosePending());
    second.ActivateEvent();  // the same display types the other event's line
    Frames(9);
    EXPECT_TRUE(typer->autoClosePending()) << "the new line has its own auto-close";
    Frames(141);  // past the first line's deadline, before the second's
    EXPECT_EQ(first.runEvent, 0);
    EXPECT_FALSE(Marked(1));
    Frames(9);
    EXPECT_TRUE(Marked(1));
    EXPECT_EQ(first.runEvent, 0)
        << "the first event never got its page closed by the second's timer";
}

// A page can have two closes pending, its own and Baga's, each due 150 frames after it was set.
// With Baga at frame 60 they are due at 159 and 210, so the page's own wins; with Baga at 3, at
// 159 and 153, so Baga's wins.
TEST_F(DialogueStepTest, BagaAddsAnAutoCloseAndTheFirstToRunOutClosesThePage) {
    // {frames to the call of Baga, frames from the start until the page is closed}: a line of
    // 3 characters is complete after 9 frames (0.15 s), its own close is due 2.5 s later.
    struct Case {
        int bagaAt;
        int closedAt;
    };
    for (const Case& c : {Case{60, 9 + 150}, Case{3, 3 + 150}, Case{0, 150}}) {
        world.transcript().Clear();
        EventActivator& event = MakeDialogueEvent(true);
        AddPage(event, "Mum", "Hi!");
        AddMarker(event, 1);
        event.ActivateEvent();
        if (c.bagaAt > 0) Frames(c.bagaAt);
        typer->Baga();
        // Stops 2 frames short of the expected close; the 4 frames below end 2 past it. For Baga
        // at 60 that is frame 157, then 161.
        Frames(c.closedAt - c.bagaAt - 2);
        EXPECT_FALSE(Marked(1)) << "Baga after " << c.bagaAt << " frames";
        Frames(4);
        EXPECT_TRUE(Marked(1)) << "Baga after " << c.bagaAt << " frames";
        EXPECT_FALSE(typer->autoClosePending()) << "closing the page cancels the other close";
        // The next round uses the same names and the same marker, so both are cleared away first.
        EventSetting::globalBoolean[1] = false;
        for (auto* name : {"Canvas", "Kitchen"}) Destroy(Object(name));
        Frames(1);
    }
}

TEST_F(DialogueStepTest, ANewLineCancelsThePendingAutoClose) {
    AnimateText& t = Make("Line").AddComponent<AnimateText>();
    Frames(1);
    t.Baga();
    ASSERT_TRUE(t.autoClosePending());
    t.StartAnimate("next");
    EXPECT_FALSE(t.autoClosePending());
}

// The first tap finds "Up!" unfinished and completes it. The second closes page one and starts
// page two in the same frame. That begin is still true shows the press was not also applied to the
// new line, which would have completed it at once.
TEST_F(DialogueStepTest, TheAdvanceButtonCallsDoneTextButNotOnTheFrameTheLineStarts) {
    EventActivator& event = MakeDialogueEvent(false);
    typer->advanceButton = "Submit";
    AddPage(event, "Mum", "Up!");
    AddPage(event, "Me", "OK");
    AddMarker(event, 1);
    event.ActivateEvent();
    Frames(1);
    world.input().TapButton("Submit");
    Frames(1);
    EXPECT_EQ(lineText->text, "Up!");
    world.input().TapButton("Submit");
    Frames(1);
    EXPECT_EQ(event.runEvent, 1) << "one press closes one page";
    EXPECT_TRUE(typer->begin);
}

// Each round completes the line, closes the page, which stops the voice, and starts the event
// again. The page is the only step, so closing it ends the event and ActivateEvent is not ignored.
// The source sits on the event's object and is kept between rounds.
TEST_F(DialogueStepTest, ThePageVoicePlaysOnOneSourceReusedByEveryPageOfTheStep) {
    auto voice = std::make_shared<AudioClip>();
    voice->id = voice->name = "mum_voice";
    voice->length = 3;
    EventActivator& event = MakeDialogueEvent(false);
    EventSetting& page = AddPage(event, "Mum", "Again");
    page.audiClip = voice;
    event.ActivateEvent();
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(page.audioSource);
        EXPECT_TRUE(page.audioSource->isPlaying());
        EXPECT_EQ(page.audioSource->clip, voice);
        typer->DoneText();
        typer->DoneText();
        EXPECT_FALSE(page.audioSource->isPlaying());
        event.ActivateEvent();
    }
    EXPECT_EQ(event.gameObject().GetComponents<AudioSource>().size(), 1u);
    EXPECT_FALSE(page.audioSource->playOnAwake);
}

// The display has no AnimateText, so the step adds one, with autoText on by default, and clears
// the old text.
TEST_F(DialogueStepTest, PicturesAreTintedAndShownAndTheTypewriterIsAddedWhenMissing) {
    GameObject& portrait = Make("Portrait");
    auto& picture = portrait.AddComponent<Image>();
    portrait.SetActive(false);
    GameObject& line = Make("Bare");
    auto& bare = line.AddComponent<Text>();
    bare.text = "old";
    line.SetActive(false);
    EventActivator& event = MakeEvent();
    auto& page = AddStep(event, ParametersType::Dialogue);
    page.showText = &bare;
    page.imageVar = &picture;
    page.colorVar = Color(1, 0.5f, 0.5f, 1);
    page.message = "Hello";
    event.ActivateEvent();
    EXPECT_TRUE(portrait.activeSelf());
    EXPECT_EQ(picture.color, Color(1, 0.5f, 0.5f, 1));
    ASSERT_NE(line.GetComponent<AnimateText>(), nullptr);
    EXPECT_EQ(bare.text, "");
    EXPECT_TRUE(line.GetComponent<AnimateText>()->autoText);
}

// ---- panels ----

class PanelTest : public EventTest {};

// A second call does not extend the first. The calls come at frames 0 and 60, so the closes fall
// at 180 and 240; the panel is reopened by hand at 180 to make the second one visible.
TEST_F(PanelTest, DialogueOpensForThreeSecondsAndEachCallHasItsOwnTimer) {
    GameObject& panel = Make("Panel");
    panel.SetActive(false);
    auto& d = Make("Opener").AddComponent<Dialogue>();
    d.Canvas = &panel;
    d.OpenDialog();
    EXPECT_TRUE(panel.activeSelf());
    Frames(60);
    d.OpenDialog();
    Frames(119);
    EXPECT_TRUE(panel.activeSelf());
    Frames(1);
    EXPECT_FALSE(panel.activeSelf()) << "closed 3 s after the first call";
    panel.SetActive(true);
    Frames(60);
    EXPECT_FALSE(panel.activeSelf()) << "and again 3 s after the second";
}

// Ten seconds pass without a close: unlike Dialogue, this panel has no timer.
TEST_F(PanelTest, DialoguesOpensAndClosesByCall) {
    GameObject& panel = Make("Panel");
    auto& d = Make("Opener").AddComponent<Dialogues>();
    d.Canvas = &panel;
    d.CloseDialog();
    EXPECT_FALSE(panel.activeSelf());
    d.OpenDialog();
    Frames(600);
    EXPECT_TRUE(panel.activeSelf());
}

// Only a collider whose object is tagged Player counts, on entry and on exit. Leaving closes the
// panel even if the entry did not open it.
TEST_F(PanelTest, DialogFollowsThePlayerInAndOutOfItsVolume) {
    GameObject& panel = Make("Panel");
    panel.SetActive(false);
    auto& d = Make("Zone").AddComponent<Dialog>();
    d.Canvas = &panel;
    GameObject& hero = Make("Hero");
    hero.tag = "Player";
    auto& heroBox = hero.AddComponent<BoxCollider>();
    auto& catBox = Make("Cat").AddComponent<BoxCollider>();
    d.OnTriggerEnter(catBox);
    EXPECT_FALSE(panel.activeSelf());
    d.OnTriggerEnter(heroBox);
    EXPECT_TRUE(panel.activeSelf());
    d.OnTriggerExit(catBox);
    EXPECT_TRUE(panel.activeSelf());
    d.OnTriggerExit(heroBox);
    EXPECT_FALSE(panel.activeSelf());
    panel.SetActive(true);  // opened by something else
    d.OnTriggerExit(heroBox);
    EXPECT_FALSE(panel.activeSelf());
}

TEST_F(PanelTest, ToggleTextVisibilityFlipsTheTextOnItsObject) {
    GameObject& go = Make("Hint");
    auto& text = go.AddComponent<Text>();
    auto& toggle = go.AddComponent<ToggleTextVisibility>();
    // The component takes its Text in Start, so a call before that must do nothing rather than
    // fail.
    toggle.ToggleText();  // before Start: no text taken yet
    EXPECT_TRUE(text.enabled());
    Frames(1);
    toggle.ToggleText();
    EXPECT_FALSE(text.enabled());
    toggle.ToggleText();
    EXPECT_TRUE(text.enabled());
}

}  // namespace
}  // namespace sg::testing

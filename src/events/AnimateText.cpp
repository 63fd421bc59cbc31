/*
 * Reveals a line of dialogue one character at a time and closes its page on request or after a
 * pause. StartAnimate sets the line, Update appends to showText and copies it to the display, and
 * begin tells whether typing is still going on. DoneText first completes a running line and, once
 * it is complete, finishes the step in source. Pending automatic closes are kept in a list, so
 * that a new line or a manual close can cancel them.
 */
#include "events/AnimateText.h"

#include "events/EventSetting.h"
#include "platform/core/Behaviour.h"
#include "platform/ui/Text.h"

namespace sg {

namespace {
// Length of the UTF-8 sequence that starts with `lead` (1 for a stray continuation byte).
size_t SequenceLength(unsigned char lead) {
    // Tested from the highest bound down, since a longer sequence's lead also passes the lower
    // ones: 0xE2 fails 0xF0, passes 0xE0 and gives 3.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}
}  // namespace

// The 2.5 s in autoText's text is typed by hand; the real wait is kAutoCloseSeconds.
void AnimateText::Describe(Registry& r) {
    r.Component<AnimateText>("AnimateText")
        .Base<Behaviour>()
        .Doc("Dialogue typewriter on a text display; types in unscaled time.")
        .Field("source", &AnimateText::source, "the step whose page is shown (set by that step)")
        .Names(FieldRole::State)
        .Field("textUI", &AnimateText::textUI,
               "where the text is written (the Text on this object when empty)")
        .Field("wait", &AnimateText::wait, "unscaled seconds gathered since the last character")
        .Names(FieldRole::State)
        .Field("delay", &AnimateText::delay, "seconds between characters")
        .Field("begin", &AnimateText::begin, "state: the line is being revealed")
        .Names(FieldRole::State)
        .Field("autoText", &AnimateText::autoText,
               "close the page 2.5 s after the line is complete")
        .Field("wordComplete", &AnimateText::wordComplete, "the whole line")
        .Names(FieldRole::State)
        .Field("showText", &AnimateText::showText, "the part revealed so far")
        .Names(FieldRole::State)
        .Field("i", &AnimateText::i, "index of the next character")
        .Names(FieldRole::State)
        .Field("advanceButton", &AnimateText::advanceButton,
               "input button that calls DoneText (\"\" = none)")
        .Names(FieldRole::InputName)
        .Op("StartAnimate", &AnimateText::StartAnimate)
        .Op("DoneText", &AnimateText::DoneText)
        .Op("Baga", &AnimateText::Baga);
}

// Fills only an empty textUI, so an assigned display is kept. StartAnimate calls it as well, so a
// line can begin before Start has run.
void AnimateText::TakeTextOfObject() {
    if (!textUI)
        if (Text* t = GetComponent<Text>()) textUI = t;
}

void AnimateText::Start() {
    TakeTextOfObject();
    begin = true;
}

void AnimateText::StartAnimate(std::string strComplete) {
    TakeTextOfObject();
    // The typewriter writes the transcript's "dialogue" line itself; every partial text would
    // otherwise appear as a "text" line.
    if (Text* ui = textUI.Get()) ui->reportChanges = false;
    // A close still pending from the previous page would otherwise cut this line short.
    CancelAutoClose();
    begin = false;
    i = 0;
    showText.clear();
    wordComplete = std::move(strComplete);
    begin = true;
    // Lets Update ignore a button press made in this same frame, so the press that brought up the
    // line does not also complete it.
    lineStartFrame_ = Time::frameCount();
}

void AnimateText::Update() {
    if (!advanceButton.empty() && Input::GetButtonDown(advanceButton) &&
        Time::frameCount() != lineStartFrame_) {
        DoneText();
        // Finishing the step can switch this object off; typing must not go on after that.
        if (!isActiveAndEnabled()) return;
    }
    Text* ui = textUI.Get();
    if (!ui || !begin) return;
    // Time is gathered only in frames that type nothing, and any excess is dropped. With a delay
    // of 0.05 and frames of 0.02 s, three frames gather 0.06 and the fourth types; a delay of 0
    // types one character per frame.
    if (wait >= delay) {
        // A negative index counts as the end of the line, as casting it would give a huge
        // position; the line then completes below.
        size_t at = i < 0 ? wordComplete.size() : static_cast<size_t>(i);
        if (!wordComplete.empty() && at < wordComplete.size()) {
            // Appends all bytes of a character together, so the display never gets half of one.
            // The limit covers text cut off at its end: a lead asking for 3 bytes with 2 left
            // takes 2.
            size_t n = std::min(SequenceLength(static_cast<unsigned char>(wordComplete[at])),
                                wordComplete.size() - at);
            showText.append(wordComplete, at, n);
            i = static_cast<int>(at + n);
        }
        wait = 0;
        if (i < 0 || static_cast<size_t>(i) >= wordComplete.size()) {
            if (autoText) StartAutoClose();
            begin = false;
            NoteLineComplete();
        }
    } else {
        wait += Time::unscaledDeltaTime();
    }
    ui->text = showText;
}

void AnimateText::DoneText() {
    if (begin) {
        showText = wordComplete;
        if (Text* ui = textUI.Get()) ui->text = showText;
        begin = false;
        NoteLineComplete();
        return;
    }
    if (EventSetting* step = source.Get()) {
        // Comes before FinishDialogue, so that this page's timer can't close whatever the step
        // brings up next.
        CancelAutoClose();
        step->FinishDialogue();
    }
}

void AnimateText::Baga() { StartAutoClose(); }

void AnimateText::StartAutoClose() {
    // Finished ones are dropped here, so the list holds only what may still run.
    std::erase_if(autoCloses_, [](const PendingClose& c) { return !c.routine.running(); });
    // The routine can't know its own handle while it is being started, so it gets a number by
    // which it later finds its entry.
    int id = nextCloseId_++;
    Coroutine routine = StartCoroutine(AutoClose(id));
    if (routine.running()) autoCloses_.push_back({id, routine});
}

bool AnimateText::autoClosePending() const {
    // Checks each entry, because finished routines can stay in the list until the next
    // StartAutoClose.
    for (const PendingClose& c : autoCloses_)
        if (c.routine.running()) return true;
    return false;
}

void AnimateText::CancelAutoClose() {
    std::vector<PendingClose> pending;
    // Empties the member before stopping anything, so the loop runs over a list that no other call
    // can change.
    pending.swap(autoCloses_);
    for (const PendingClose& c : pending)
        if (c.routine.running()) StopCoroutine(c.routine);
}

Routine AnimateText::AutoClose(int id) {
    // The wait is in scaled time; a time scale of 0 would hold the page open for ever.
    Time::SetTimeScale(1);
    co_await Seconds(kAutoCloseSeconds);
    // This sequence is ending: closing the page must not stop it from inside.
    std::erase_if(autoCloses_, [id](const PendingClose& c) { return c.id == id; });
    // Sends DoneText past its completing branch, so the page closes even if a line is being typed.
    begin = false;
    DoneText();
}

// Both callers come here only while begin is true and clear it first, so a line is written once.
// With stringVar Guard and the text Halt the entry reads Guard: Halt; without a step or a
// stringVar it is just Halt.
void AnimateText::NoteLineComplete() {
    if (wordComplete.empty()) return;
    EventSetting* step = source.Get();
    std::string line =
        step && !step->stringVar.empty() ? step->stringVar + ": " + wordComplete : wordComplete;
    AddTranscriptLine("dialogue", line);
}

}  // namespace sg

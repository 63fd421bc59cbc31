#pragma once
// The dialogue typewriter: reveals a line one character per step of `delay` seconds of unscaled
// time (so it types while the time scale is 0), then, with autoText, closes the page 2.5 s later.
// DoneText completes the line at once on the first press and closes the page on the next.
//
// Closing the page calls FinishDialogue on the step in `source`. Every completed line and every
// Baga starts an auto-close of its own; the first that runs out closes the page. Pending
// auto-closes are cancelled only when a new line starts or the page is closed, so a stale timer
// never closes the next page. When the line is complete the transcript gets a "dialogue" line,
// "<speaker>: <line>" (the speaker is the source step's stringVar) or just the line; the
// partial texts of the display are kept out of the transcript (its reportChanges is cleared).
//
// `advanceButton` names an input button that calls DoneText while the typewriter is active (none
// by default); a press on the frame a line starts is not taken as an advance of that line.
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"

namespace sg {

class EventSetting;
class Registry;
class Text;

class AnimateText : public Behaviour {
public:
    Ref<EventSetting> source;   // the step whose page is shown
    Ref<Text> textUI;           // the Text on this object when the scene leaves it empty
    float wait = 0;             // unscaled seconds gathered since the last character
    float delay = 0.03f;        // seconds between characters
    bool begin = false;         // state: the line is being revealed
    bool autoText = true;       // close the page 2.5 s after the line is complete
    std::string wordComplete;   // the whole line
    std::string showText;       // the part revealed so far
    int i = 0;                  // byte index of the next character to reveal
    std::string advanceButton;  // input button bound to DoneText ("" = none)

    static constexpr float kAutoCloseSeconds = 2.5f;

    void StartAnimate(std::string strComplete);
    void DoneText();
    void Baga();
    void CancelAutoClose();
    bool autoClosePending() const;

    void Start() override;
    void Update() override;

    static void Describe(Registry& r);

private:
    Routine AutoClose(int id);
    void StartAutoClose();
    void NoteLineComplete();
    void TakeTextOfObject();

    struct PendingClose {
        int id;
        Coroutine routine;
    };
    std::vector<PendingClose> autoCloses_;
    int nextCloseId_ = 0;
    long long lineStartFrame_ = -1;
};

}  // namespace sg

/*
 * Shows one text at a time and clears it through a timed coroutine, with a serial number tying
 * each coroutine to the text it was started for.
 */
#include "platform/packages/ThirdPersonHUD.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

namespace sg {

void ThirdPersonHUD::ShowText(const std::string& text, float seconds) {
    shown_ = text;
    int serial = ++serial_;
    if (Text* t = infoText.Get())
        t->text = text;
    else
        World::Current().transcript().Add("hud", text);
    // With zero or negative seconds, or on an inactive object, no timer starts and the text stays
    // until replaced.
    if (gameObject().activeInHierarchy() && seconds > 0)
        StartCoroutine(ClearAfter(seconds, serial));
}

Routine ThirdPersonHUD::ClearAfter(float seconds, int serial) {
    co_await Seconds(seconds);
    // If text 1 runs for 4 s and text 2 arrives after 1 s, the first timer finds 1 against 2 and
    // leaves the newer text alone.
    if (serial != serial_) co_return;
    shown_.clear();
    if (Text* t = infoText.Get()) t->text.clear();
}

ThirdPersonHUD* ThirdPersonHUD::instance() { return FindObjectOfType<ThirdPersonHUD>(); }

void ThirdPersonHUD::Describe(Registry& r) {
    r.Component<ThirdPersonHUD>("ThirdPersonHUD")
        .Base<Behaviour>()
        .Doc("Head-up display of the player package: short information texts.")
        .Field("infoText", &ThirdPersonHUD::infoText,
               "Text that shows the information; unset: transcript only")
        .Op("ShowText", &ThirdPersonHUD::ShowTextOp);
}

}  // namespace sg

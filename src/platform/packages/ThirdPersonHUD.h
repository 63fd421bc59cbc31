#pragma once
// The player package's head-up display: shows short information texts ("Respawning...") in its
// Text for a few seconds. Without a Text the line goes to the transcript (kind "hud").
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sg {

class Registry;
class Text;

class ThirdPersonHUD : public Behaviour {
public:
    Ref<Text> infoText;

    // Shows `text` for `seconds` of scaled time; a later text replaces it and its time.
    void ShowText(const std::string& text, float seconds = 2);
    void ShowTextOp(const std::string& text) { ShowText(text); }
    const std::string& shownText() const { return shown_; }

    // The active head-up display of the loaded scenes, or nullptr.
    static ThirdPersonHUD* instance();

    static void Describe(Registry& r);

private:
    Routine ClearAfter(float seconds, int serial);
    std::string shown_;
    int serial_ = 0;
};

}  // namespace sg

#pragma once
// A one-line text field: what the player typed, shown through a Text, with an event when an edit
// ends. Typing arrives whole through SetText (a window's keyboard, a test, a script's call).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneEvent.h"

namespace sg {

class Registry;
class Text;

class InputField : public Behaviour {
public:
    std::string text;         // the field's content
    Ref<Text> textComponent;  // shows the content; unset: nothing is shown
    int characterLimit = 0;   // characters kept (UTF-8 code points); 0: no limit
    bool multiLine = false;   // false: line breaks and other control characters are dropped
    bool interactable = true;
    SceneEvent onEndEdit;  // invoked by SetText; listeners read text

    void Awake() override;
    // Replaces the content (cleaned, cut to the limit), shows it, then invokes onEndEdit.
    // A field that is not interactable keeps its content.
    void SetText(std::string value);
    void Clear() { SetText(""); }

    // `value` without control characters (unless multi-line) and cut to `limit` code points,
    // never inside a character.
    static std::string Cleaned(const std::string& value, int limit, bool multiLine);

    static void Describe(Registry& r);

private:
    void Show();
};

}  // namespace sg

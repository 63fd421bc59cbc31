/*
 * Holds the content of a text field, cleans it and mirrors it into a Text component. Awake and
 * SetText both pass the content through Cleaned and then Show, but only SetText invokes onEndEdit.
 */
#include "platform/ui/InputField.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/log/Log.h"
#include "platform/ui/Text.h"

namespace sg {

// Walks UTF-8 text one character at a time, so the limit counts code points, not bytes; 0 or less
// means no limit. With limit 2 and multiLine off, "a\nbc" gives "ab": the line break is dropped
// without being counted.
std::string InputField::Cleaned(const std::string& value, int limit, bool multiLine) {
    std::string out;
    out.reserve(value.size());
    int points = 0;
    for (size_t i = 0; i < value.size();) {
        unsigned char c = static_cast<unsigned char>(value[i]);
        // The lead byte gives the length: 0xC3 >> 5 is 0x6, so two bytes. A byte that fits no
        // pattern is taken as one character.
        size_t length = c < 0x80           ? 1
                        : (c >> 5) == 0x6  ? 2
                        : (c >> 4) == 0xE  ? 3
                        : (c >> 3) == 0x1E ? 4
                                           : 1;
        // A sequence cut off at the end of the string is shortened to the bytes that are left.
        if (i + length > value.size()) length = value.size() - i;
        bool control = length == 1 && (c < 0x20 || c == 0x7F);
        bool keep = !control || (multiLine && (c == '\n' || c == '\t'));
        if (keep) {
            // Tested before appending, so the cut never splits a character.
            if (limit > 0 && points >= limit) break;
            out.append(value, i, length);
            ++points;
        }
        i += length;
    }
    return out;
}

void InputField::Awake() {
    text = Cleaned(text, characterLimit, multiLine);
    Show();
}

// Does nothing when no Text is set; the content is still held in text.
void InputField::Show() {
    if (Text* shown = textComponent.Get()) shown->text = text;
}

void InputField::SetText(std::string value) {
    if (!interactable) {
        Debug::LogWarning(LogPrefix() + ": not interactable; the text stays as it is");
        return;
    }
    text = Cleaned(value, characterLimit, multiLine);
    Show();
    // Comes last, so the calls find the new content stored and shown. It runs even when the text
    // did not change.
    onEndEdit.Invoke();
}

void InputField::Describe(Registry& r) {
    r.Component<InputField>("InputField")
        .Base<Behaviour>()
        .Doc("A text field: SetText replaces what it holds, shows it and invokes onEndEdit.")
        .Field("text", &InputField::text, "the content")
        .Field("textComponent", &InputField::textComponent, "the Text that shows the content")
        .Field("characterLimit", &InputField::characterLimit,
               "characters kept (0: no limit); longer input is cut")
        .Field("multiLine", &InputField::multiLine,
               "keep line breaks; otherwise control characters are dropped")
        .Field("interactable", &InputField::interactable, "false: SetText is refused")
        .Field("onEndEdit", &InputField::onEndEdit, "calls run after each SetText")
        .Op("SetText", &InputField::SetText)
        .Op("Clear", &InputField::Clear);
}

}  // namespace sg

/*
 * Keeps one player name in PlayerPrefs and mirrors it on a status text and the main menu. Submit
 * cleans the typed text, stores it, then updates both; SignOut deletes the key and updates both
 * likewise. Start only displays the stored name, and a name it has to shorten is not written back.
 */
#include "menus/SignIn.h"

#include "menus/MainMenu.h"
#include "menus/MenuKeys.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "state/SceneFlow.h"

namespace sg {

namespace {
// Strips spaces and tabs only; a string of nothing else gives "". For two blanks, "Ann" and one
// blank, begin is 2 and end is 4, so 3 characters are kept.
std::string Trimmed(const std::string& s) {
    size_t begin = s.find_first_not_of(" \t");
    if (begin == std::string::npos) return "";
    size_t end = s.find_last_not_of(" \t");
    return s.substr(begin, end - begin + 1);
}
}  // namespace

void SignIn::Show(const std::string& line) {
    if (Text* t = statusText.Get()) t->text = line;
}

void SignIn::Start() {
    std::string name = menus::PlayerName();
    std::string clean = InputField::Cleaned(name, maxLength, false);
    if (clean != name) {
        Debug::LogWarning(LogPrefix() +
                          ": the stored player name is too long or holds control "
                          "characters; it is shown shortened");
        name = clean;
    }
    Show(name.empty() ? "Not signed in" : "Signed in as " + name);
}

void SignIn::Changed() {
    // A scene without a MainMenu is fine: there is just nothing to update.
    if (auto* menu = FindObjectOfType<MainMenu>()) menu->ShowPlayer();
}

void SignIn::Submit() {
    if (!nameField) {
        Debug::LogWarning(LogPrefix() + ": nameField is unset; nobody signed in");
        return;
    }
    // maxLength is applied only after trimming, so leading blanks do not use it up: with a limit
    // of 16, five blanks before a 14-letter name still leave all 14 letters.
    std::string name = Trimmed(InputField::Cleaned(nameField->text, 0, false));
    name = InputField::Cleaned(name, maxLength, false);
    if (name.empty()) {
        Show("Type a name first");
        return;
    }
    PlayerPrefs::SetString(menus::kPlayerName, name);
    PlayerPrefs::Save();
    Show("Signed in as " + name);
    AddTranscriptLine("menu", "Signed in as " + name);
    Changed();
}

void SignIn::SignOut() {
    PlayerPrefs::DeleteKey(menus::kPlayerName);
    Show("Not signed in");
    AddTranscriptLine("menu", "Signed out");
    Changed();
}

void SignIn::Describe(Registry& r) {
    r.Component<SignIn>("SignIn")
        .Base<Behaviour>()
        .Doc(
            "Local sign-in: Submit stores the name typed into nameField (trimmed, at most "
            "maxLength characters) under playerName; SignOut removes it. No network.")
        .Field("nameField", &SignIn::nameField, "the InputField the name is typed into")
        .Field("statusText", &SignIn::statusText, "Text saying who is signed in")
        .Field("maxLength", &SignIn::maxLength, "characters kept of a name")
        .Op("Submit", &SignIn::Submit)
        .Op("SignOut", &SignIn::SignOut);
}

}  // namespace sg

// The local sign-in: the typed name stored once, trimmed and shortened, an empty one refused,
// the main menu told.
#include "MenusWorld.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace sg::test {
namespace {

// The field has no submit event, so the tests call Submit themselves. A maxLength of 8 is short
// enough for one typed name to exceed it.
const char* kSignIn = R"({ "objects": [
    { "name": "Menu", "components": [ { "component": "MainMenu", "playerText": { "ref": "Who", "component": "Text" } } ] },
    { "name": "Who", "components": [ { "component": "Text" } ] },
    { "id": "Field", "name": "Field", "components": [ { "component": "InputField" } ] },
    { "name": "SignIn", "components": [ { "component": "SignIn", "maxLength": 8,
        "nameField": { "ref": "Field", "component": "InputField" },
        "statusText": { "ref": "Status", "component": "Text" } } ] },
    { "name": "Status", "components": [ { "component": "Text" } ] } ] })";

class SignInTest : public MenusTest {
protected:
    // Loads the scene again, so a name stored beforehand is picked up by both SignIn and MainMenu.
    void Build() {
        LoadScene(kSignIn);
        Frames(1);
    }
    void Type(const std::string& text) { Get<InputField>("Field").SetText(text); }
    std::string Shown(const std::string& path) { return Get<Text>(path).text; }
};

TEST_F(SignInTest, SubmittingStoresTheTrimmedShortenedNameAndRefusesAnEmptyOne) {
    struct Case {
        std::string typed;
        std::string stored;  // "" for none
        std::string status;
    };
    // "  Ana " loses its outer spaces. "Bartholomew" has 11 letters and keeps the first 8,
    // "Bartholo". Three spaces trim down to nothing and are refused.
    for (const Case& c : {Case{"  Ana ", "Ana", "Signed in as Ana"},
                          Case{"Bartholomew", "Bartholo", "Signed in as Bartholo"},
                          Case{"   ", "", "Type a name first"}}) {
        SCOPED_TRACE(c.typed);
        PlayerPrefs::DeleteKey("playerName");
        Build();
        Type(c.typed);
        Call("SignIn", "SignIn", "Submit");
        EXPECT_EQ(PlayerPrefs::GetString("playerName"), c.stored);
        // GetString gives an empty string for a missing key, so HasKey is what shows that a
        // refused name was not stored as "".
        EXPECT_EQ(PlayerPrefs::HasKey("playerName"), !c.stored.empty());
        EXPECT_EQ(Shown("Status"), c.status);
        // No frame runs after Submit, so the main menu's text is refreshed within that call.
        EXPECT_EQ(Shown("Who"), c.stored.empty() ? "Not signed in" : "Player: " + c.stored);
    }
}

TEST_F(SignInTest, TheStoredNameIsShownWhenTheScreenOpensAndSignOutForgetsIt) {
    // Stored before the scene loads, so both texts must come from PlayerPrefs and not from a
    // Submit.
    PlayerPrefs::SetString("playerName", "Ana");
    Build();
    EXPECT_EQ(Shown("Status"), "Signed in as Ana");
    EXPECT_EQ(Shown("Who"), "Player: Ana");
    // SignOut also reaches the main menu at once, without a frame or a reload.
    Call("SignIn", "SignIn", "SignOut");
    EXPECT_FALSE(PlayerPrefs::HasKey("playerName"));
    EXPECT_EQ(Shown("Who"), "Not signed in");
}

}  // namespace
}  // namespace sg::test

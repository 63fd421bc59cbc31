// The rebinding screen's rows: binding the next key pressed, cancelling, one row listening at a
// time, and a stored binding that names no key.
#include "MenusWorld.h"
#include "menus/InputBinding.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

namespace sg::test {
namespace {

// Checks rebinding rows by tapping keys and reading the row's text, the stored preference and the
// button the key drives. A row starts listening on request and takes the next key, which ends the
// listening; a second row's request ends the first one's. Bindings live both in the preferences
// and in the running input, and the last test treats the two separately.
const char* kRows = R"({ "objects": [
    { "name": "Jump", "components": [ { "component": "Text" },
        { "component": "InputBinding", "action": "Jump", "title": "Jump", "defaultKey": "Space" } ] },
    { "name": "Fire", "components": [ { "component": "Text" },
        { "component": "InputBinding", "action": "Fire1", "title": "Attack", "defaultKey": "Mouse0" } ] } ] })";

class InputBindingTest : public MenusTest {
protected:
    void Build() {
        LoadScene(kRows);
        Frames(1);
    }
    void Key(KeyCode key) {
        // The frame after the tap lets the rows and the button state take in the key before a test
        // looks at them.
        world.input().TapKey(key);
        Frames(1);
    }
    std::string Shown(const std::string& path) { return Get<Text>(path).text; }
};

TEST_F(InputBindingTest, ListeningBindsTheNextKeyAndStoresIt) {
    Build();
    EXPECT_EQ(Shown("Jump"), "Jump: Space");
    Call("Jump", "InputBinding", "Listen");
    EXPECT_EQ(Shown("Jump"), "Jump: press a key");
    // Frames without a key do not end the listening.
    Frames(3);
    Key(KeyCode::J);
    EXPECT_EQ(Shown("Jump"), "Jump: J");
    EXPECT_EQ(PlayerPrefs::GetString("binding_Jump"), "J");
    EXPECT_EQ(InputBinding::BoundKey("Jump", "Space"), KeyCode::J);
    Key(KeyCode::K);  // no longer listening
    EXPECT_EQ(PlayerPrefs::GetString("binding_Jump"), "J");
    // A single line also shows that the later K bound nothing.
    EXPECT_EQ(MenuLines(), std::vector<std::string>{"Jump bound to J"});
}

TEST_F(InputBindingTest, EscapeCancelsAndAnotherRowTakesOverTheListening) {
    Build();
    Call("Jump", "InputBinding", "Listen");
    Key(KeyCode::Escape);
    EXPECT_EQ(Shown("Jump"), "Jump: Space");
    EXPECT_FALSE(PlayerPrefs::HasKey("binding_Jump"));

    Call("Jump", "InputBinding", "Listen");
    Call("Fire", "InputBinding", "Listen");
    // The row that lost the listening goes back to its current key instead of keeping the prompt.
    EXPECT_EQ(Shown("Jump"), "Jump: Space");
    Key(KeyCode::F);
    EXPECT_EQ(Shown("Fire"), "Attack: F");
    EXPECT_FALSE(PlayerPrefs::HasKey("binding_Jump"));
    Call("Fire", "InputBinding", "ResetToDefault");
    EXPECT_EQ(Shown("Fire"), "Attack: Mouse0");
}

TEST_F(InputBindingTest, AStoredBindingThatNamesNoKeyShowsTheDefaultWithAWarning) {
    // Stored before the scene is built, because the row reads its binding and warns as it starts.
    PlayerPrefs::SetString("binding_Jump", "Trampoline");
    Build();
    EXPECT_EQ(Shown("Jump"), "Jump: Space");
    EXPECT_EQ(Warnings(), std::vector<std::string>{
                              "InputBinding on 'Jump': stored key 'Trampoline' for Jump is not a "
                              "key; the default Space is used"});
}

// A binding works its button in play: at once after the rebind, and in a later run from the store.
TEST_F(InputBindingTest, ABoundKeyWorksItsButtonNowAndAfterTheNextLaunch) {
    Build();
    Call("Jump", "InputBinding", "Listen");
    Frames(1);
    // The first tap is used up as the new binding; the second is an ordinary press, which must
    // work the button.
    Key(KeyCode::J);
    Key(KeyCode::J);
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    Call("Jump", "InputBinding", "ResetToDefault");
    Key(KeyCode::J);
    EXPECT_FALSE(Input::GetButtonDown("Jump"));

    // Writing the store directly and clearing the live bindings imitates a new run, where the
    // preferences are all that remains. Applying them must connect the key without a row
    // listening.
    PlayerPrefs::SetString("binding_Fire1", "K");
    world.input().ClearBindings();
    InputBinding::ApplyStoredBindings();  // what the menu session does at launch
    Key(KeyCode::K);
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
}

}  // namespace
}  // namespace sg::test

// InputField: typed text cleaned and cut to the limit without splitting a character, shown,
// and reported through onEndEdit; a field that is not interactable keeps its text.
#include "UITestWorld.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace sg::uitest {
namespace {

class InputFieldTest : public UITest {
protected:
    // InputField is described here, after the base set-up, so that scenes in these tests can name
    // it as a component.
    void SetUp() override {
        UITest::SetUp();
        InputField::Describe(Registry::Instance());
    }
};

// Cleaned is called without an instance, so a plain TEST without a world is enough.
TEST(InputFieldCleaning, DropsControlCharactersAndCutsAtWholeCharacters) {
    struct Case {
        const char* name;
        std::string in;
        int limit;
        bool multiLine;
        std::string out;
    };
    // A limit of 0 means no cut. The limit counts characters, not bytes: 2 keeps "J" and the
    // two-byte letter after it, three bytes in all. Some literals are split in two because a hex
    // escape would otherwise swallow a following "5" or "b" as another hex digit.
    const std::vector<Case> cases = {
        {"plain", "Ana", 0, false, "Ana"},
        {"line break dropped", "An\na\r", 0, false, "Ana"},
        {"line break kept", "An\na", 0, true, "An\na"},
        {"cut", "Bartholomew", 4, false, "Bart"},
        {"multi-byte counted as one", "J\xC3\xBCrgen", 2, false, "J\xC3\xBC"},
        {"three-byte",
         "\xE2\x82\xAC"
         "5",
         1, false, "\xE2\x82\xAC"},
        {"delete character dropped",
         "A\x7F"
         "b",
         0, false, "Ab"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InputField::Cleaned(c.in, c.limit, c.multiLine), c.out) << c.name;
}

TEST_F(InputFieldTest, SetTextShowsTheCleanedTextAndRunsOnEndEdit) {
    Open(R"({ "objects": [
        { "name": "Shown", "components": [ { "component": "Text" } ] },
        { "id": "Probe", "name": "Probe", "components": [ { "component": "CallProbe" } ] },
        { "name": "Field", "components": [ { "component": "InputField", "characterLimit": 3,
            "textComponent": { "ref": "Shown", "component": "Text" },
            "onEndEdit": [ { "target": { "ref": "Probe", "component": "CallProbe" }, "call": "Ping" } ] } ] } ] })");
    Frames(1);
    auto& field = *Object("Field").GetComponent<InputField>();
    // Without the line break and with a limit of 3, only "Ana" is left, both in the field and in
    // the linked Text.
    field.SetText("Ana\nMaria");
    EXPECT_EQ(field.text, "Ana");
    EXPECT_EQ(Object("Shown").GetComponent<Text>()->text, "Ana");
    EXPECT_EQ(Object("Probe").GetComponent<CallProbe>()->calls, std::vector<std::string>{"Ping"});

    field.interactable = false;
    // "Bo" fits the limit, so the interactable flag alone can be what refuses it; onEndEdit must
    // not run either.
    field.SetText("Bo");
    EXPECT_EQ(field.text, "Ana");
    EXPECT_EQ(Object("Probe").GetComponent<CallProbe>()->calls.size(), 1u);
}

}  // namespace
}  // namespace sg::uitest

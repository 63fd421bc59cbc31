// The input script: how lines are read (quoted names, the names the input module knows) and what
// the commands do to a running world.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Registration.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "platform/core/Behaviour.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace sg {
namespace {

// A parse failure is recorded but does not stop the caller, which gets back whatever commands
// ParseScript left in the vector. Callers therefore assert the size before they index the result.
std::vector<ScriptCommand> Parsed(const std::string& text) {
    std::vector<ScriptCommand> cmds;
    ScriptError e;
    EXPECT_TRUE(ParseScript(text, cmds, e)) << text << " -> line " << e.line << ": " << e.message;
    return cmds;
}

// Compares the parsed words exactly. The count matters as much as the text: the quoted empty
// string must arrive as an empty second argument, not vanish and leave sceneName alone.
TEST(ScriptParse, QuotedWordsHoldBlanksAndHashes) {
    struct Case {
        const char* text;
        const char* verb;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {"at 1 axis \"Mouse X\" 0.5", "axis", {"Mouse X", "0.5"}},
        {"at 1 click \"Main Camera\"  # the camera", "click", {"Main Camera"}},
        {"at 1 call \"Canvas/Main Menu\" Button Press",
         "call",
         {"Canvas/Main Menu", "Button", "Press"}},
        {"at 1 pref-string sceneName \"Home #2\"", "pref-string", {"sceneName", "Home #2"}},
        {"at 1 pref-string sceneName \"say \\\"hi\\\" \\\\ bye\"",
         "pref-string",
         {"sceneName", "say \"hi\" \\ bye"}},
        {"at 1 pref-string sceneName \"\"", "pref-string", {"sceneName", ""}},
        // Several words: the value is the rest of the line as written.
        {"at 1 pref-string sceneName Home  Sweet # home",
         "pref-string",
         {"sceneName", "Home  Sweet"}},
        {"frame 1 hold-key Space", "hold-key", {"Space"}},
        {"frame 2 release-key space", "release-key", {"space"}},
        {"at 1 hold e", "hold", {"e"}},
        {"at 1 hold LeftShift", "hold", {"LeftShift"}},
    };
    for (const Case& c : cases) {
        std::vector<ScriptCommand> cmds = Parsed(c.text);
        // Stops the test here if parsing gave no command, because cmds[0] below would then read
        // past the end of an empty vector.
        ASSERT_EQ(cmds.size(), 1u) << c.text;
        EXPECT_EQ(cmds[0].verb, c.verb) << c.text;
        EXPECT_EQ(cmds[0].args, c.args) << c.text;
    }
}

// Each refused script is checked for three things: the false result, the line number and the full
// message, including whether a suggestion is offered.
TEST(ScriptParse, UnknownNamesFrameZeroAndBadQuotesAreRefusedWithTheLine) {
    struct Case {
        const char* text;
        // Counts from 1 and includes blank lines, so the row that starts with a newline expects 2.
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"at 1 tap Fier1", 1, "unknown button 'Fier1' (did you mean 'Fire1'?)"},
        {"at 1 tap E", 1, "unknown button 'E' (did you mean 'e'?)"},
        {"at 1 tap Space", 1, "unknown button 'Space'"},
        {"\nat 1 axis Mouse X 0.5", 2, "usage: axis NAME VALUE"},
        {"at 1 axis \"Mouse Z\" 0.5", 1, "unknown axis 'Mouse Z' (did you mean 'Mouse X'?)"},
        {"at 1 axis Horizonal 1", 1, "unknown axis 'Horizonal' (did you mean 'Horizontal'?)"},
        {"at 1 hold Bananas", 1, "unknown button or key code 'Bananas'"},
        {"at 1 release Jmp", 1, "unknown button or key code 'Jmp' (did you mean 'Jump'?)"},
        {"at 1 hold-key Jump", 1, "unknown key code 'Jump'"},
        {"at 1 release-key Spcae", 1, "unknown key code 'Spcae' (did you mean 'Space'?)"},
        {"at 1 key Retrun", 1, "unknown key code 'Retrun' (did you mean 'Return'?)"},
        {"at 0 tap Jump\nframe 0 tap Jump", 2, "frame 0 does not exist: frames count from 1"},
        {"at 1 click \"Main Camera", 1, "a quoted word is not closed"},
        {"at 1 click \"Main\"Camera", 1, "expected a blank after the closing quote"},
        {"at 1 pref-int \"\" 3", 1, "the key must not be empty"},
        {"at 1 hold-key", 1, "usage: hold-key KEYCODE"},
        {"at 1 qiut", 1, "unknown command 'qiut' (did you mean 'quit'?)"},
    };
    for (const Case& c : cases) {
        std::vector<ScriptCommand> cmds;
        ScriptError e;
        EXPECT_FALSE(ParseScript(c.text, cmds, e)) << c.text;
        EXPECT_EQ(e.line, c.line) << c.text;
        // Compares the whole message, so a row without "did you mean" also proves that no
        // suggestion was added, as for Space and Bananas.
        EXPECT_EQ(e.message, c.message) << c.text;
    }
}

// Covers the fields a wait fills in: the verb, the arguments without the timeout, the timeout
// itself, and when the wait begins.
TEST(ScriptParse, WaitsNameWhatTheyWaitForAndTakeATimeout) {
    struct Case {
        const char* text;
        const char* verb;
        std::vector<std::string> args;
        // The timeout in seconds as written in the script, or -1 when the line has none.
        double within;
        ScriptTiming start;
        double startSeconds;
    };
    // A wait with no time in front of it is read as "after 0", hence After and 0 in those rows.
    // The timeout is taken out of the arguments: "walk-to Home/Mum within 10" leaves one argument,
    // Home/Mum, and puts 10 in within.
    const Case cases[] = {
        {"until scene Home", "until", {"scene", "Home"}, -1, ScriptTiming::After, 0},
        {"until scene \"Main Menu\" within 5",
         "until",
         {"scene", "Main Menu"},
         5,
         ScriptTiming::After,
         0},
        // A text of several words is the rest of the line, up to a trailing timeout.
        {"until dialogue Breakfast is  on the table within 20 # Mum",
         "until",
         {"dialogue", "Breakfast is  on the table"},
         20,
         ScriptTiming::After,
         0},
        // A quoted text may end with "within".
        {"until dialogue \"Do it within 3\"",
         "until",
         {"dialogue", "Do it within 3"},
         -1,
         ScriptTiming::After,
         0},
        {"until trigger MorningStory/FrontDoor",
         "until",
         {"trigger", "MorningStory/FrontDoor"},
         -1,
         ScriptTiming::After,
         0},
        {"until active Menu/Panel within 2.5",
         "until",
         {"active", "Menu/Panel"},
         2.5,
         ScriptTiming::After,
         0},
        {"walk-to Home/Mum within 10", "walk-to", {"Home/Mum"}, 10, ScriptTiming::After, 0},
        {"after 2.5 walk-to \"Big Rock\"", "walk-to", {"Big Rock"}, -1, ScriptTiming::After, 2.5},
        {"at 30 until scene City within 9", "until", {"scene", "City"}, 9, ScriptTiming::At, 30},
    };
    for (const Case& c : cases) {
        std::vector<ScriptCommand> cmds = Parsed(c.text);
        ASSERT_EQ(cmds.size(), 1u) << c.text;
        EXPECT_TRUE(cmds[0].IsWait()) << c.text;
        EXPECT_EQ(cmds[0].verb, c.verb) << c.text;
        EXPECT_EQ(cmds[0].args, c.args) << c.text;
        EXPECT_EQ(cmds[0].within, c.within) << c.text;
        // Timeout() gives the time that applies: 2.5 for "within 2.5", but kDefaultWaitSeconds
        // where within is -1.
        EXPECT_EQ(cmds[0].Timeout(), c.within > 0 ? c.within : kDefaultWaitSeconds) << c.text;
        EXPECT_EQ(cmds[0].waitStart, c.start) << c.text;
        EXPECT_EQ(cmds[0].seconds, c.startSeconds) << c.text;
    }
    // The same prefix on a command that is not a wait is stored in timing rather than waitStart.
    // The text field keeps the command without its time prefix.
    std::vector<ScriptCommand> after = Parsed("after 1.5 tap Submit");
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].timing, ScriptTiming::After);
    EXPECT_EQ(after[0].seconds, 1.5);
    EXPECT_EQ(after[0].text, "tap Submit");
}

TEST(ScriptParse, MalformedWaitsAndControlCharactersAreRefusedWithTheLine) {
    struct Case {
        const char* text;
        int line;
        const char* message;
    };
    // Columns count from 1: "at 1 tap" fills columns 1 to 8, so the vertical tab after it is at 9.
    // Quoting does not let a control character through, as the \x1b row shows, and one after a
    // closing quote is reported as a control character, not as a missing blank. In the row with
    // two carriage returns the error points at the inner one, at column 32; the last belongs to
    // the line end.
    const Case cases[] = {
        {"until scne Home", 1, "unknown wait 'until scne' (did you mean 'scene'?)"},
        {"until scene", 1, "usage: until scene|dialogue|trigger|active WHAT [within SECONDS]"},
        {"until scene Main Menu", 1,
         "usage: until scene NAME [within SECONDS] (quote a name that holds blanks)"},
        {"until active A B within 2", 1,
         "usage: until active OBJECTPATH [within SECONDS] (quote a name that holds blanks)"},
        {"until scene Home within soon", 1, "'soon' is not a timeout in seconds (above 0)"},
        {"until scene Home within 0", 1, "'0' is not a timeout in seconds (above 0)"},
        {"until dialogue \"\"", 1, "until dialogue needs a text"},
        {"walk-to", 1, "usage: walk-to OBJECTPATH [within SECONDS]"},
        {"walk-to A B", 1, "usage: walk-to OBJECTPATH [within SECONDS]"},
        {"frame 3 until scene Home", 1, "a wait begins 'at' or 'after' a time, not at a frame"},
        {"after soon tap Jump", 1, "'soon' is not a time in seconds"},
        {"after 1", 1, "expected 'after SECONDS COMMAND'"},
        // Only blanks and tabs separate words: a vertical tab, a form feed or a carriage return
        // inside a line would split words here and stay inside a value there.
        {"at 1 tap\vJump", 1,
         "control character \\x0b at column 9: words are separated by blanks and tabs only"},
        {"at 1 pref-string sceneName Home\fSweet", 1,
         "control character \\x0c at column 32: words are separated by blanks and tabs only"},
        {"at 1 pref-string sceneName Home\rSweet\r\n", 1,
         "control character \\x0d at column 32: words are separated by blanks and tabs only"},
        {"at 1 pref-string sceneName \"Home\x1b[31m\"", 1,
         "control character \\x1b at column 33: words are separated by blanks and tabs only"},
        {"at 1 click \"Main Camera\"\v", 1,
         "control character \\x0b at column 25: words are separated by blanks and tabs only"},
    };
    for (const Case& c : cases) {
        std::vector<ScriptCommand> cmds;
        ScriptError e;
        EXPECT_FALSE(ParseScript(c.text, cmds, e)) << c.text;
        EXPECT_EQ(e.line, c.line) << c.text;
        EXPECT_EQ(e.message, c.message) << c.text;
    }
    // The line end of a CRLF file, tabs, and control characters in a comment are fine.
    std::vector<ScriptCommand> crlf =
        Parsed("at 1 pref-string sceneName Home\tSweet\r\nat 2 quit # \f page\r\n");
    // Two commands and no error mean that the carriage returns before the newlines were dropped
    // and the form feed after the hash was skipped with its comment.
    ASSERT_EQ(crlf.size(), 2u);
    // The tab separates words elsewhere, but inside a value that runs to the end of the line it is
    // kept as written.
    EXPECT_EQ(crlf[0].args, (std::vector<std::string>{"sceneName", "Home\tSweet"}));
    EXPECT_EQ(crlf[1].verb, "quit");
}

// Counts the OnMouseDown calls its object receives, so a test can tell one delivery from none or
// two.
struct ClickCounter : Behaviour {
    int clicks = 0;
    void OnMouseDown() override { ++clicks; }
};

class ScriptRunTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so this runs again for every test in the process
    // and registration has to tolerate the repeat.
    ScriptRunTest() { RegisterAllTypes(); }
    // Applies the script's commands for frame `frame`, then runs that frame.
    void Frame(const std::vector<ScriptCommand>& script, long long frame) {
        // Picks commands by frame number, so scripts passed to this helper give their times as
        // "frame N". Commands of the same frame are applied in script order.
        for (const ScriptCommand& c : script)
            if (c.frame == frame) ApplyScriptCommand(world, c);
        // Steps after the commands are applied, so a key pressed for frame 1 already reads as down
        // in frame 1.
        world.Step(1.0f / 60);
        // The world's own count must agree, so tests have to call this for frames 1, 2, 3 and so
        // on without a gap. A failed assertion leaves this helper but not the test that called it.
        ASSERT_EQ(world.input().frame(), frame);
    }
    ScopedLogCapture log;
    World world;
};

TEST_F(ScriptRunTest, HeldKeysAndButtonsStayDownUntilReleased) {
    // Mouse0 goes down one frame after the others, so the pointer and touch columns change
    // separately from the keys. Everything is released in frame 4, and frame 5 has no commands.
    std::vector<ScriptCommand> script = Parsed(
        "frame 1 hold-key Space\n"
        "frame 1 hold Jump\n"
        "frame 1 hold LeftShift\n"
        "frame 2 hold-key Mouse0\n"
        "frame 4 release-key Space\n"
        "frame 4 release Jump\n"
        "frame 4 release LeftShift\n"
        "frame 4 release-key Mouse0\n");
    InputState& in = world.input();
    struct Expect {
        bool space, spaceDown, spaceUp, jump, shift, pointer, pointerDown;
        int touches;
    };
    // The down and up flags last one frame: spaceDown is true in row 1 and spaceUp in row 4. Row 5
    // checks that the release is not reported again. Holding Mouse0 also counts as one touch, in
    // rows 2 and 3.
    const Expect frames[] = {
        {true, true, false, true, true, false, false, 0},     // 1: pressed
        {true, false, false, true, true, true, true, 1},      // 2: still held; pointer pressed
        {true, false, false, true, true, true, false, 1},     // 3: all held
        {false, false, true, false, false, false, false, 0},  // 4: released
        {false, false, false, false, false, false, false, 0},
    };
    // Frames count from 1 and the table from 0, hence f - 1 below. The upper bound must match the
    // number of rows.
    for (long long f = 1; f <= 5; ++f) {
        Frame(script, f);
        const Expect& e = frames[f - 1];
        EXPECT_EQ(in.GetKey(KeyCode::Space), e.space) << "frame " << f;
        EXPECT_EQ(in.GetKeyDown(KeyCode::Space), e.spaceDown) << "frame " << f;
        EXPECT_EQ(in.GetKeyUp(KeyCode::Space), e.spaceUp) << "frame " << f;
        EXPECT_EQ(in.GetButton("Jump"), e.jump) << "frame " << f;
        EXPECT_EQ(in.GetKey(KeyCode::LeftShift), e.shift) << "frame " << f;
        EXPECT_EQ(in.GetMouseButton(0), e.pointer) << "frame " << f;
        EXPECT_EQ(in.GetMouseButtonDown(0), e.pointerDown) << "frame " << f;
        EXPECT_EQ(in.touchCount(), e.touches) << "frame " << f;
    }
}

TEST_F(ScriptRunTest, ClickOnAnObjectThatIsNotAButtonIsAPointerTapForThatFrame) {
    GameObject& target = world.CreateGameObject("Big Rock");
    ClickCounter& counter = target.AddComponent<ClickCounter>();
    std::vector<ScriptCommand> script = Parsed("frame 2 click \"Big Rock\"\n");
    // Frame 1 has no command and serves as the baseline: no touch before the click.
    Frame(script, 1);
    EXPECT_EQ(world.input().touchCount(), 0);
    Frame(script, 2);
    EXPECT_TRUE(world.input().GetMouseButtonDown(0));
    EXPECT_EQ(world.input().touchCount(), 1);
    EXPECT_TRUE(world.input().anyKeyDown());
    EXPECT_EQ(counter.clicks, 1);  // no camera: the object is told directly, once
    // The script has nothing for frame 3, so the release seen here comes from the click itself,
    // which holds the pointer for a single frame.
    Frame(script, 3);
    EXPECT_FALSE(world.input().GetMouseButton(0));
    EXPECT_TRUE(world.input().GetMouseButtonUp(0));
    EXPECT_EQ(world.input().touchCount(), 0);
    EXPECT_EQ(counter.clicks, 1);
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

}  // namespace
}  // namespace sg

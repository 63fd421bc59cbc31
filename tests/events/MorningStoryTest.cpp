// The morning story played through the program: a small home with a player, a camera and the
// MorningStory template, driven by game/morning.script.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Collects what one play of the program leaves behind. exitCode is the raw value of std::system,
// so the tests compare it with zero only.
struct PlayRun {
    int exitCode = -1;
    std::vector<std::string> lines;  // transcript lines without their time stamp: "kind: text"
    // Stays null when no dump file was written and becomes a discarded value when parsing fails.
    // Neither passes is_object(), which the tests assert before they index into it.
    nlohmann::json dump;
};

// Runs the built program as a child process and gathers its output in a temporary directory. The
// tag and the process id keep the two tests, and test processes running side by side, out of each
// other's files. extra goes into the command unquoted, so one string can hold several arguments,
// as in "--seconds 12".
PlayRun PlayMorning(const std::string& extra, const std::string& tag) {
    PlayRun run;
    fs::path dir =
        fs::temp_directory_path() / ("sg_morning_" + tag + "_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path out = dir / "transcript.txt";
    fs::path dump = dir / "dump.json";
    std::string source = SG_SOURCE_DIR;
    std::string command =
        std::string("\"") + SG_STORYGAME_EXE + "\" play --scene-file \"" + source +
        "/tests/events/scenes/MorningHome.jsonc\" --content \"" + source + "/game\" --script \"" +
        source + "/game/morning.script\" --prefs \"" + (dir / "prefs.json").string() +
        "\" --dump-state \"" + dump.string() + "\" " + extra + " > \"" + out.string() + "\" 2>&1";
    // This blocks until the child has ended, so both output files are complete when they are read
    // below.
    run.exitCode = std::system(command.c_str());
    std::ifstream transcript(out);
    for (std::string line; std::getline(transcript, line);) {
        // Cuts at the first "] " only, which is the end of the time stamp. A later bracket
        // survives, so the line for the prompt still reads "label: [e] Check".
        auto close = line.find("] ");
        run.lines.push_back(close == std::string::npos ? line : line.substr(close + 2));
    }
    std::ifstream dumpFile(dump);
    // With exceptions switched off, a broken dump gives a discarded value instead of throwing past
    // the clean-up below.
    if (dumpFile) run.dump = nlohmann::json::parse(dumpFile, nullptr, false);
    fs::remove_all(dir);
    return run;
}

// True when `expected` appear in `lines` in this order (other lines may come between).
::testing::AssertionResult InOrder(const std::vector<std::string>& lines,
                                   const std::vector<std::string>& expected) {
    // The position carries over from one expected line to the next, so a line found too early
    // cannot satisfy a later entry.
    size_t at = 0;
    for (const std::string& want : expected) {
        while (at < lines.size() && lines[at] != want) ++at;
        if (at == lines.size()) {
            std::ostringstream all;
            for (const auto& l : lines) all << "\n  " << l;
            return ::testing::AssertionFailure()
                   << "missing (in order): \"" << want << "\"; transcript:" << all.str();
        }
        // Stepping past the match makes repeated entries need separate lines: the three kettle
        // entries in a row consume three whistles.
        ++at;
    }
    return ::testing::AssertionSuccess();
}

class MorningStoryTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so a program that was not built
    // gives this one message.
    void SetUp() override {
        ASSERT_TRUE(fs::exists(SG_STORYGAME_EXE))
            << "build the storygame target first: " << SG_STORYGAME_EXE;
    }
};

TEST_F(MorningStoryTest, TheScriptPlaysTheMorningFromWakingUpToSchool) {
    PlayRun run = PlayMorning("", "full");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_TRUE(InOrder(
        run.lines,
        {
            "scene: Home",
            "dialogue: Mum: Wake up, sleepyhead! You'll be late for school.",
            "dialogue: (closed)",
            "dialogue: Mum: Breakfast is on the table.",
            "dialogue: (closed)",
            "sound: MorningStory/Kettle plays morning_whistle",
            "sound: MorningStory/Kettle plays morning_whistle",
            "sound: MorningStory/Kettle plays morning_whistle",
            "dialogue: A truck rumbles past outside.",
            "dialogue: (closed)",
            "text: MorningStory/StoryCanvas/NotePanel/NoteText: Lunch is in the fridge. Love, Mum",
            "dialogue: Me: Mum left a note. I should say goodbye before I go.",
            "dialogue: (closed)",
            "label: [e] Check",
            "dialogue: Mum: Have a good day at school, love.",
            "dialogue: (closed)",
            "dialogue: The hall smells of pancakes.",
            "dialogue: (closed)",
            "scene: School",
        }));
    // InOrder tolerates extra lines, so a fourth whistle would get past it. The count pins the
    // number to exactly three.
    int whistles = 0;
    for (const auto& l : run.lines) {
        // rfind with position 0 can match only at the start of the line, which makes it a prefix
        // test. A message that mentions "error:" further along does not count.
        EXPECT_EQ(l.rfind("error:", 0), std::string::npos) << l;
        EXPECT_EQ(l.rfind("warning:", 0), std::string::npos) << l;
        if (l == "sound: MorningStory/Kettle plays morning_whistle") ++whistles;
        EXPECT_NE(l.rfind("text: MorningStory/StoryCanvas/DialogText", 0), 0u)
            << "typed text is not repeated as text lines";
    }
    EXPECT_EQ(whistles, 3);

    ASSERT_TRUE(run.dump.is_object());
    EXPECT_EQ(run.dump["scene"], "School");
    const auto& events = run.dump["events"];
    EXPECT_EQ(events["globalFreeze"], false);
    // The whole object is compared, so an additional variable fails the check just as a missing
    // one does.
    EXPECT_EQ(events["globalBoolean"],
              nlohmann::json({{"1", true}, {"2", true}, {"3", true}, {"4", true}}));
    EXPECT_EQ(events["globalInt"], nlohmann::json({{"1", 3}}));
}

TEST_F(MorningStoryTest, MidwayTheMorningEventWaitsInTheKettleLoopWithMumFacingThePlayer) {
    // With this argument the dump shows the story while the scene is still Home; the full play
    // ends in School.
    PlayRun run = PlayMorning("--seconds 12", "midway");
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_TRUE(run.dump.is_object());
    EXPECT_EQ(run.dump["scene"], "Home");
    const auto& events = run.dump["events"];
    EXPECT_EQ(events["globalInt"], nlohmann::json({{"1", 3}}));
    // The counter has already reached 3 here, but no boolean has been set yet. The full play ends
    // with four of them true.
    EXPECT_EQ(events["globalBoolean"], nlohmann::json::object());
    // Indexed by path so that the checks do not depend on the order of the dump. Two activators
    // with the same path would merge and fail the size check.
    std::map<std::string, nlohmann::json> activators;
    for (const auto& a : events["activators"]) activators[a["path"]] = a;
    ASSERT_EQ(activators.size(), 4u);
    // An AutoStart event runs without eventRunning; it rests on the Wait of the kettle loop.
    EXPECT_EQ(activators["MorningStory/MorningEvent"]["runEvent"], 9);
    EXPECT_EQ(activators["MorningStory/MorningEvent"]["eventRunning"], false);
    EXPECT_EQ(activators["MorningStory/Mum"]["runEvent"], 0);
    for (const auto& o : run.dump["objects"]) {
        if (o["path"] == "MorningStory/Mum") {
            EXPECT_NEAR(o["position"][0].get<double>(), 0, 0.06);
            EXPECT_NEAR(o["position"][2].get<double>(), 3, 0.06);
            EXPECT_NEAR(o["rotation"][1].get<double>(), 180, 1)
                << "she turned to the player behind her path";
            EXPECT_EQ(o["tag"], "TriggerEvent");
        }
        if (o["path"] == "MorningStory/Lunchbox") {
            EXPECT_EQ(o["activeSelf"], false);
        }
    }
}

}  // namespace

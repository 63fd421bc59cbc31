// The menus played from a fresh store through the real program: sign in, the music volume, a
// rebound Jump, graphics quality, a new game saved into slot 2 from the pause menu, that slot
// loaded back to the place of the save, and the level list (a locked level refusing, an open
// one starting).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// One transcript line taken apart by MenusRun Play: "[     3.517] menu: Jump bound to J" becomes
// time 3.517, kind "menu" and text "Jump bound to J".
struct Line {
    double time = 0;
    std::string kind;
    std::string text;
};

// What one Play leaves behind. The lines keep the transcript's order, which the indexed checks on
// the menu lines rely on. exitCode stays -1 unless the command exited normally, and dump stays
// null when no dump file could be opened.
struct MenusRun {
    int exitCode = -1;
    std::vector<Line> lines;
    nlohmann::json dump;

    std::vector<std::string> Texts(const std::string& kind) const {
        std::vector<std::string> out;
        for (const Line& l : lines)
            if (l.kind == kind) out.push_back(l.text);
        return out;
    }
    // Gives the index of the first exact match, or -1, so a test for presence has to compare with
    // >= 0: index 0 is a valid hit.
    int Find(const std::string& kind, const std::string& text) const {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].kind == kind && lines[i].text == text) return static_cast<int>(i);
        return -1;
    }
    // The reference points into this run's dump, so the run must outlive it. An unknown path
    // throws, which gtest reports as a failure of the test.
    const nlohmann::json& Object(const std::string& path) const {
        for (const nlohmann::json& o : dump.at("objects"))
            if (o.at("path") == path) return o;
        throw std::runtime_error("no object " + path);
    }
};

class MenusPlaythroughTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X's in place, so it needs a writable string, and afterwards
        // the same string holds the real folder name.
        std::string pattern = (fs::temp_directory_path() / "sg-menus-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        ASSERT_TRUE(fs::exists(SG_STORYGAME_EXE))
            << "the storygame program is not built: " << SG_STORYGAME_EXE;
    }
    void TearDown() override {
        // gtest calls this even after a failed assertion in SetUp, when dir_ may still be empty.
        // The error code keeps a failed removal from throwing.
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }

    // Plays game/menus.script from launch on a fresh preference file; `limit` stops it early.
    MenusRun Play(const std::string& limit = "") {
        // Shared by all tests in the process and raised on each call, so no two runs use the same
        // transcript, dump or preference file name within a folder.
        static int runs = 0;
        std::string tag = std::to_string(++runs);
        fs::path content = fs::path(SG_SOURCE_DIR) / "game";
        fs::path out = dir_ / ("transcript" + tag + ".txt");
        fs::path dump = dir_ / ("dump" + tag + ".json");
        // The paths are quoted so that spaces survive the shell, while `limit` is left bare so
        // that "--seconds 58" splits into two arguments. Error output joins the transcript because
        // 2>&1 follows the redirection.
        std::string command = std::string("\"") + SG_STORYGAME_EXE + "\" play --content \"" +
                              content.string() + "\" --prefs \"" +
                              (dir_ / ("prefs" + tag + ".json")).string() + "\" --script \"" +
                              (content / "menus.script").string() + "\" --dump-state \"" +
                              dump.string() + "\" " + limit + " > \"" + out.string() + "\" 2>&1";
        MenusRun run;
        int status = std::system(command.c_str());
        // std::system returns a wait status, not the exit code itself, so it has to be unpacked
        // first.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(out);
        for (std::string text; std::getline(in, text);) {
            // "[     3.517] kind: text"
            size_t close = text.find("] ");
            // The search starts behind the bracket and stops at the first ": ", so the text may
            // hold more of them: "text: Menu/PlayerName: Player: Ana" has the kind "text" and
            // keeps the rest whole.
            size_t colon = close == std::string::npos ? close : text.find(": ", close + 2);
            if (text.empty() || text[0] != '[' || colon == std::string::npos) continue;
            std::string kind = text.substr(close + 2, colon - close - 2);
            // Only lower-case words count as kinds; other bracketed output is dropped before its
            // time is parsed.
            if (kind.empty() ||
                kind.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos)
                continue;
            run.lines.push_back(
                {std::stod(text.substr(1, close - 1)), kind, text.substr(colon + 2)});
        }
        std::ifstream dumpIn(dump);
        // With exceptions off, malformed JSON gives a discarded value instead of throwing here.
        if (dumpIn) run.dump = nlohmann::json::parse(dumpIn, nullptr, false);
        return run;
    }

    fs::path dir_;
};

// "Saved to slot 2: Home at (X, Y, Z)" -> "(X, Y, Z)".
std::string Where(const std::string& line) { return line.substr(line.find(" at (") + 4); }

TEST_F(MenusPlaythroughTest, SignInOptionsSaveLoadAndLevelsReachTheStoreAndTheScenes) {
    MenusRun run = Play();
    ASSERT_EQ(run.exitCode, 0);
    // The streamed front() is evaluated only when the check fails, so it never runs on an empty
    // list.
    EXPECT_TRUE(run.Texts("error").empty()) << run.Texts("error").front();
    EXPECT_TRUE(run.Texts("warning").empty()) << run.Texts("warning").front();
    EXPECT_EQ(
        run.Texts("scene"),
        (std::vector<std::string>{"Splash", "Start", "LoadingScreen", "Home", "MainMenu",
                                  "LoadingScreen", "Home", "MainMenu", "LoadingScreen", "School"}));
    std::vector<std::string> menu = run.Texts("menu");
    // Fatal, because the checks below index up to menu[6].
    ASSERT_EQ(menu.size(), 7u);
    EXPECT_EQ(menu[0], "Signed in as Ana");
    EXPECT_EQ(menu[1], "Jump bound to J");
    // Also fatal: Where(menu[2]) needs the " at (" that this prefix guarantees.
    ASSERT_EQ(menu[2].rfind("Saved to slot 2: Home at (", 0), 0u) << menu[2];
    EXPECT_EQ(menu[3], "Loading slot 2 (Home)");
    EXPECT_EQ(menu[4], "Slot 2 loaded: player at " + Where(menu[2]));
    EXPECT_EQ(menu[5], "Level 4 (Old House) is locked");
    EXPECT_EQ(menu[6], "Level 2 (School) starts School");
    // The main menu shows the name, the load screen the slot.
    EXPECT_GE(run.Find("text", "Menu/PlayerName: Player: Ana"), 0);
    EXPECT_GE(run.Find("text", "Menu/LoadPanel/Slot2: Slot 2: Ana, day 1 | Home | 14%"), 0);
    EXPECT_GE(run.Find("text", "Menu/LoadPanel/Slot1: Slot 1: Empty"), 0);

    const nlohmann::json& prefs = run.dump.at("prefs");
    EXPECT_EQ(prefs["int"]["quickSaveSlot"], 2);
    EXPECT_EQ(prefs["int"]["slot_2"], 1);
    // contains() is needed for absent keys, since [] on a const json object must not be given a
    // missing one.
    EXPECT_FALSE(prefs["int"].contains("slot_1"));
    EXPECT_FALSE(prefs["int"].contains("slotLoaded_")) << "forgotten once the slot's scene opened";
    EXPECT_EQ(prefs["string"]["slot_saveName_2"], "Ana, day 1");
    EXPECT_EQ(prefs["string"]["slot_sceneName_2"], "Home");
    // The store keeps the fraction, 100 / 7 = 14.2857, where the load screen's line shows 14%.
    EXPECT_NEAR(prefs["float"]["slot_savePercentage_2"].get<double>(), 100.0 / 7, 1e-4);
    EXPECT_NEAR(prefs["float"]["musicValue"].get<double>(), 0.4, 1e-6);
    EXPECT_EQ(prefs["string"]["playerName"], "Ana");
    EXPECT_EQ(prefs["string"]["binding_Jump"], "J");
    EXPECT_FALSE(prefs["string"].contains("sceneToLoad"));
    EXPECT_EQ(run.dump["menus"]["bindings"]["Jump"], "J");
    // Graphics quality, from the options screen's own graphics page: stored and applied.
    EXPECT_GE(run.Find("info", "Quality Level set to: VeryHigh"), 0);
    EXPECT_EQ(prefs["int"]["QualityLevel"], 4);
    EXPECT_EQ(run.dump["render"]["qualityLevel"], 4);
}

TEST_F(MenusPlaythroughTest, TheLoadedSlotPutsThePlayerWhereTheSaveWasMadeNotAtTheScenesStart) {
    // The stop must fall after the slot has loaded and before the script returns to the main menu;
    // the scene check below catches a shift in that timing.
    MenusRun run = Play("--seconds 58");  // Home, opened from slot 2
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.dump["scene"], "Home");
    const nlohmann::json& at = run.Object("GameController/Player").at("position");
    const nlohmann::json& prefs = run.dump.at("prefs").at("float");
    // The expected place comes from the same run's store, so the test holds no coordinates of its
    // own.
    EXPECT_NEAR(at[0].get<double>(), prefs["slot_position_x_2"].get<double>(), 1e-3);
    EXPECT_NEAR(at[1].get<double>(), prefs["slot_position_y_2"].get<double>(), 1e-3);
    EXPECT_NEAR(at[2].get<double>(), prefs["slot_position_z_2"].get<double>(), 1e-3);
    // The save was made a few steps from where Home puts the player.
    EXPECT_GT(at[2].get<double>(), 0.5);
}

}  // namespace

// The content played from launch by its play-through scripts, through the real program: a new
// game to the end of the first day, then a second run on the same preference file that continues.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Line {
    double time = 0;
    std::string kind;
    std::string text;
};

struct PlayRun {
    int exitCode = -1;
    std::vector<Line> lines;
    nlohmann::json dump;

    std::vector<std::string> Texts(const std::string& kind) const {
        std::vector<std::string> out;
        for (const Line& l : lines)
            if (l.kind == kind) out.push_back(l.text);
        return out;
    }
    // Index of the first line of `kind` with `text` at or after `from`; -1 when there is none.
    int Find(const std::string& kind, const std::string& text, int from = 0) const {
        for (size_t i = static_cast<size_t>(from); i < lines.size(); ++i)
            if (lines[i].kind == kind && lines[i].text == text) return static_cast<int>(i);
        return -1;
    }
};

class PlaythroughTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "sg-playthrough-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        ASSERT_TRUE(fs::exists(SG_STORYGAME_EXE)) << "the storygame program is not built: " << SG_STORYGAME_EXE;
    }
    void TearDown() override {
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }

    static fs::path Content() { return fs::path(SG_SOURCE_DIR) / "game"; }

    PlayRun Play(const std::string& script, const fs::path& prefs, const std::string& extra = "") {
        static int runs = 0;
        std::string tag = std::to_string(++runs);
        fs::path out = dir_ / ("transcript" + tag + ".txt");
        fs::path dump = dir_ / ("dump" + tag + ".json");
        std::string command = std::string("\"") + SG_STORYGAME_EXE + "\" play --content \"" +
                              Content().string() + "\" --prefs \"" + prefs.string() +
                              "\" --script \"" + (Content() / script).string() +
                              "\" --dump-state \"" + dump.string() + "\" " + extra + " > \"" +
                              out.string() + "\" 2>&1";
        PlayRun run;
        int status = std::system(command.c_str());
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(out);
        std::regex pattern(R"(^\[\s*([0-9.]+)\] ([a-z]+): (.*)$)");
        for (std::string text; std::getline(in, text);) {
            std::smatch m;
            if (std::regex_match(text, m, pattern))
                run.lines.push_back({std::stod(m[1]), m[2], m[3]});
        }
        std::ifstream dumpIn(dump);
        if (dumpIn) run.dump = nlohmann::json::parse(dumpIn, nullptr, false);
        return run;
    }

    static void ExpectNoProblems(const PlayRun& run) {
        EXPECT_TRUE(run.Texts("error").empty()) << "first error: " << run.Texts("error").front();
        EXPECT_TRUE(run.Texts("warning").empty())
            << "first warning: " << run.Texts("warning").front();
    }

    fs::path dir_;
};

TEST_F(PlaythroughTest, NewGameRunsFromTheSplashThroughTheFirstDayAndContinuesOnTheNextLaunch) {
    fs::path prefs = dir_ / "prefs.json";

    // ---- first launch: a new game ----
    PlayRun first = Play("playthrough.script", prefs);
    ASSERT_EQ(first.exitCode, 0);
    ExpectNoProblems(first);
    EXPECT_EQ(first.Texts("scene"),
              (std::vector<std::string>{"Splash", "Start", "LoadingScreen", "Home", "School",
                                        "City", "Clubbing", "City", "Home", "MainMenu"}));
    // The bar filled to exactly 100 before the fade into the first play scene.
    int loading = first.Find("scene", "LoadingScreen");
    int full = first.Find("info", "load scene", loading);
    int fade = first.Find("animation", "Fader plays Fader In", full);
    int home = first.Find("scene", "Home", fade);
    ASSERT_GE(loading, 0);
    EXPECT_GT(full, loading);
    EXPECT_GT(fade, full);
    EXPECT_GT(home, fade);
    EXPECT_NEAR(
        first.lines[static_cast<size_t>(home)].time - first.lines[static_cast<size_t>(full)].time,
        1.0, 0.05);
    // Home saved itself when it started: its first log lines.
    int saved = first.Find("info", "Game saved!", home);
    ASSERT_GT(saved, home);
    for (int i = home + 1; i < saved; ++i) EXPECT_NE(first.lines[static_cast<size_t>(i)].kind, "info") << i;
    EXPECT_EQ(first.lines.at(static_cast<size_t>(saved) + 1).text, "Game normally saved ");
    // The morning story played in Home before the walk to school: its pages in order, the key
    // prompt in front of Mum, and the front door leading on.
    int school = first.Find("scene", "School", home);
    std::vector<std::string> pages;
    for (size_t i = static_cast<size_t>(home); i < static_cast<size_t>(school); ++i)
        if (first.lines[i].kind == "dialogue" && first.lines[i].text != "(closed)") pages.push_back(first.lines[i].text);
    EXPECT_EQ(pages, (std::vector<std::string>{"Mum: Wake up, sleepyhead! You'll be late for school.",
                                               "Mum: Breakfast is on the table.", "A truck rumbles past outside.",
                                               "Me: Mum left a note. I should say goodbye before I go.",
                                               "Mum: Have a good day at school, love.", "The hall smells of pancakes."}));
    int prompt = first.Find("label", "[e] Check", home);
    EXPECT_GT(prompt, home);
    EXPECT_LT(prompt, school);
    // The Save button and the way back to the menu each asked for an interstitial.
    EXPECT_EQ(first.Texts("ad"),
              (std::vector<std::string>{"interstitial requested", "interstitial requested"}));

    const nlohmann::json& d1 = first.dump;
    ASSERT_TRUE(d1.is_object());
    EXPECT_EQ(d1["scene"], "MainMenu");
    EXPECT_EQ(d1["prefs"]["string"]["sceneName"], "Home");
    EXPECT_EQ(d1["prefs"]["int"]["Day"], 2);  // day 1 from Home's SetDayOne, one night on the bus
    EXPECT_EQ(d1["prefs"]["int"]["Saved"], 1);
    EXPECT_FALSE(d1["prefs"]["string"].contains("sceneToLoad"));
    EXPECT_EQ(d1["ads"]["interstitialRequests"], 2);
    EXPECT_TRUE(d1["ads"]["initialized"]);

    // ---- second launch on the same preference file: continue ----
    PlayRun second = Play("playthrough-continue.script", prefs);
    ASSERT_EQ(second.exitCode, 0);
    ExpectNoProblems(second);
    EXPECT_EQ(second.Texts("scene"), (std::vector<std::string>{"Splash", "Start", "LoadingScreen",
                                                               "Home", "Home", "MainMenu"}));
    int loaded = second.Find("info", "Game loaded!");
    ASSERT_GE(loaded, 0);
    EXPECT_EQ(second.lines.at(static_cast<size_t>(loaded) + 1).text, "Game Loaded ");
    EXPECT_LT(loaded, second.Find("scene", "LoadingScreen"));
    // The death, the game-over panel and the retry straight into the saved scene.
    int dead = second.Find("text", "GameController/Canvas/Info: Restarting Scene...");
    int over = second.Find("text", "GameController/Canvas/GameOver/Message: Game Over", dead);
    ASSERT_GE(dead, 0);
    ASSERT_GT(over, dead);
    EXPECT_NEAR(
        second.lines[static_cast<size_t>(over)].time - second.lines[static_cast<size_t>(dead)].time,
        3.0, 0.05);
    EXPECT_EQ(second.Texts("ad").size(), 3u);  // game over, retry, back to the menu

    const nlohmann::json& d2 = second.dump;
    ASSERT_TRUE(d2.is_object());
    EXPECT_EQ(d2["prefs"]["string"]["sceneName"], "Home");
    EXPECT_EQ(d2["prefs"]["int"]["Day"], 2);
    EXPECT_EQ(d2["prefs"]["int"]["Saved"], 1);
    EXPECT_EQ(d2["ads"]["interstitialRequests"], 3);
}

TEST_F(PlaythroughTest, TheLoadingSceneDeletesItsHandOffOnceItHasReadIt) {
    fs::path prefs = dir_ / "prefs.json";
    PlayRun first = Play("playthrough.script", prefs);
    ASSERT_EQ(first.exitCode, 0);
    // Stopped in the loading scene, after it has started: the key the continue button wrote is
    // gone.
    PlayRun loading = Play("playthrough-continue.script", prefs, "--seconds 6");
    ASSERT_EQ(loading.exitCode, 0);
    EXPECT_EQ(loading.dump["scene"], "LoadingScreen");
    EXPECT_FALSE(loading.dump["prefs"]["string"].contains("sceneToLoad"));
    EXPECT_EQ(loading.dump["prefs"]["string"]["sceneName"], "Home");
}

TEST_F(PlaythroughTest, ASavedSceneThatIsNotInTheBuildLeadsToTheMainMenu) {
    fs::path prefs = dir_ / "prefs.json";
    std::ofstream(prefs)
        << R"({ "int": { "Day": 2 }, "float": {}, "string": { "sceneName": "Attic" } })";
    PlayRun run = Play("playthrough-continue.script", prefs, "--seconds 17");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Texts("scene"),
              (std::vector<std::string>{"Splash", "Start", "LoadingScreen", "MainMenu"}));
    EXPECT_EQ(run.Texts("warning"),
              (std::vector<std::string>{"LoadingScreen on 'Loading': scene 'Attic' is not in the "
                                        "build; opening 'MainMenu' instead"}));
    EXPECT_EQ(run.dump["prefs"]["int"]["Day"], 2);
}

}  // namespace

namespace {

TEST_F(PlaythroughTest, PlayerWalksIntoATriggerVolumeWhileADoorSwingsOpenOnItsClip) {
    fs::path scenes = fs::path(SG_SOURCE_DIR) / "tests" / "game" / "scenes";
    PlayRun run = Play((scenes / "trigger_and_door.script").string(), dir_ / "prefs.json",
                       "--scene-file \"" + (scenes / "trigger_and_door.jsonc").string() + "\"");
    ASSERT_EQ(run.exitCode, 0);
    ExpectNoProblems(run);
    int door = run.Find("animation", "DoorHinge plays door_open");
    int entered = run.Find("trigger", "Player entered Doorway");
    int left = run.Find("trigger", "Player left Doorway", entered);
    ASSERT_GE(door, 0);
    ASSERT_GE(entered, 0);
    ASSERT_GT(left, entered);
    EXPECT_NEAR(run.lines[static_cast<size_t>(door)].time, 1.0, 1e-3);
    std::map<std::string, nlohmann::json> byPath;
    for (const auto& o : run.dump["objects"]) byPath[o["path"]] = o;
    EXPECT_NEAR(byPath["DoorHinge"]["rotation"][1].get<double>(), 90.0, 1e-3);  // the clip held its end
    EXPECT_NEAR(byPath["DoorHinge/Door"]["position"][0].get<double>(), 1.0, 1e-3);
    EXPECT_NEAR(byPath["DoorHinge/Door"]["position"][2].get<double>(), 6.0, 1e-3);
    EXPECT_GT(byPath["Player"]["position"][2].get<double>(), 4.5);  // walked through the doorway
    EXPECT_NEAR(byPath["Player"]["position"][1].get<double>(), 1.0, 0.05);  // on the floor
}

}  // namespace

namespace {

TEST_F(PlaythroughTest, TheSameScriptAndSeedGiveTheSameRun) {
    PlayRun a = Play("playthrough.script", dir_ / "a.json");
    PlayRun b = Play("playthrough.script", dir_ / "b.json");
    ASSERT_EQ(a.exitCode, 0);
    ASSERT_EQ(a.lines.size(), b.lines.size());
    for (size_t i = 0; i < a.lines.size(); ++i) {
        EXPECT_EQ(a.lines[i].time, b.lines[i].time) << i;
        EXPECT_EQ(a.lines[i].text, b.lines[i].text) << i;
    }
    EXPECT_EQ(a.dump.dump(), b.dump.dump());
}

}  // namespace

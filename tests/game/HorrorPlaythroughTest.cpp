// The ghost encounter in the alley at night, played through the real program from its script:
// the keys the player earns, the forms, the thug frozen and released, the night house's lights;
// then a second visit on the same preference file, where Velmira is gone.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Line {
    double time = 0;
    std::string kind;
    std::string text;
};

struct NightRun {
    int exitCode = -1;
    std::vector<Line> lines;
    nlohmann::json dump;

    std::vector<std::string> Texts(const std::string& kind) const {
        std::vector<std::string> out;
        for (const Line& l : lines)
            if (l.kind == kind) out.push_back(l.text);
        return out;
    }
    // The first line of `kind` with `text`; null when there is none.
    const Line* Find(const std::string& kind, const std::string& text) const {
        for (const Line& l : lines)
            if (l.kind == kind && l.text == text) return &l;
        return nullptr;
    }
    nlohmann::json Object(const std::string& path) const {
        for (const auto& o : dump["objects"])
            if (o["path"] == path) return o;
        return nullptr;
    }
    nlohmann::json LightAt(const std::string& path) const {
        for (const auto& l : dump["lights"])
            if (l["path"] == path) return l;
        return nullptr;
    }
};

class HorrorPlaythroughTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "sg-horror-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        ASSERT_TRUE(fs::exists(SG_STORYGAME_EXE)) << SG_STORYGAME_EXE;
    }
    void TearDown() override {
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }

    NightRun Play(const std::string& options) {
        static int runs = 0;
        std::string tag = std::to_string(++runs);
        fs::path out = dir_ / ("transcript" + tag + ".txt");
        fs::path dump = dir_ / ("dump" + tag + ".json");
        fs::path content = fs::path(SG_SOURCE_DIR) / "game";
        std::string command = std::string("\"") + SG_STORYGAME_EXE + "\" play --content \"" +
                              content.string() + "\" --from Event --prefs \"" +
                              (dir_ / "prefs.json").string() + "\" --dump-state \"" +
                              dump.string() + "\" " + options + " > \"" + out.string() + "\" 2>&1";
        NightRun run;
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

    fs::path dir_;
};

TEST_F(HorrorPlaythroughTest,
       TheGhostEncounterPaysOutFreesTheThugAfter55SecondsAndHidesVelmiraNextTime) {
    std::string script = (fs::path(SG_SOURCE_DIR) / "game/scripts/horror.script").string();
    NightRun night = Play("--script \"" + script + "\"");
    ASSERT_EQ(night.exitCode, 0);
    EXPECT_TRUE(night.Texts("error").empty()) << night.Texts("error").front();
    EXPECT_TRUE(night.Texts("warning").empty()) << night.Texts("warning").front();
    EXPECT_EQ(night.Texts("scene"), std::vector<std::string>{"Event"});
    ASSERT_TRUE(night.dump.is_object());

    // What the player earned and lost.
    const auto& ints = night.dump["prefs"]["int"];
    EXPECT_EQ(ints["Exp"], 1);
    EXPECT_EQ(ints["Ghost"], 1);
    EXPECT_EQ(ints["Money"], 10);
    EXPECT_EQ(ints["VelmiraDeath"], 1);
    EXPECT_EQ(night.Object("Velmira")["activeSelf"], false);
    EXPECT_EQ(night.Object("AlleyGhost")["activeSelf"], false);

    // Forms: the Ghost button out and back, the touch buttons out and back, the Ghost button out.
    std::vector<std::string> forms;
    for (const std::string& t : night.Texts("horror"))
        if (t.rfind("Forms: ", 0) == 0) forms.push_back(t);
    EXPECT_EQ(forms, (std::vector<std::string>{"Forms: ghost form", "Forms: human form",
                                               "Forms: ghost form", "Forms: human form",
                                               "Forms: ghost form"}));
    for (const auto& g : night.dump["presences"]["ghostModes"])
        EXPECT_EQ(g["form"], "ghost") << g["type"];
    EXPECT_EQ(night.Object("GhostHud/GhostIcon")["activeSelf"], true);

    // The thug: on his beat, frozen, on his beat again 55 s later, then chasing.
    const Line* beat = night.Find("horror", "Thug patrols");
    const Line* frozen = night.Find("horror", "Thug stands still");
    const Line* again = night.Find("horror", "Thug walks its patrol again");
    const Line* chase = night.Find("horror", "Thug gives chase");
    ASSERT_TRUE(beat && frozen && again && chase);
    EXPECT_LE(beat->time, frozen->time);
    EXPECT_NEAR(again->time - frozen->time, 55.0, 0.05);
    EXPECT_GT(chase->time, again->time);
    const auto& thug = night.dump["presences"]["enemies"][0];
    EXPECT_EQ(thug["path"], "Thug");
    EXPECT_EQ(thug["state"], "chase");
    EXPECT_EQ(thug["stopped"], false);
    EXPECT_EQ(thug["pendingResumes"], 0);

    // The rest of the encounter.
    for (const char* line :
         {"AlleyGhost: ghost defeated (Exp 1)", "Mugger: enemy defeated (Money 10)",
          "VelmiraFate: VelmiraDeath 1", "Velmira vanishes", "Mist vanishes",
          "FaceInWindow vanishes", "GhostHud/WhisperPanel vanishes", "FloatingHead stops",
          "blackout", "lights follow to NightHouse/Upstairs"})
        EXPECT_TRUE(night.Find("horror", line)) << line;
    int summons = 0;
    for (const std::string& t : night.Texts("horror"))
        summons += t.rfind("Shrine summons Wraith at (", 0) == 0;
    EXPECT_EQ(summons, 1);

    // The night house: the hall light flickers within its bounds, the candles glow with their
    // flame, the upper floor stays culled (the camera is on the ground floor), the fog closed in.
    nlohmann::json hall = night.LightAt("NightHouse/Downstairs/HallLight");
    ASSERT_TRUE(hall.is_object());
    EXPECT_EQ(hall["enabled"], true);
    EXPECT_GE(hall["intensity"].get<float>(), 0.3f);
    EXPECT_LE(hall["intensity"].get<float>(), 0.9f);
    EXPECT_EQ(night.LightAt("NightHouse/Upstairs/LandingLight")["enabled"], false);
    const auto& flame = night.dump["lightEffects"]["flames"][0];
    EXPECT_EQ(flame["path"], "NightHouse/Downstairs/Candles/CandleFlame");
    ASSERT_EQ(flame["emissive"].size(), 2u);
    float wax = flame["emissive"][0]["emissionColor"][0].get<float>();
    EXPECT_GT(wax, 0.5f);
    EXPECT_EQ(flame["emissive"][1]["emissionColor"], flame["emissive"][0]["emissionColor"])
        << "every mesh glows in the first one's colour";
    EXPECT_EQ(night.dump["render"]["fogEndDistance"], 8.0f);

    // Back in the alley another night: Velmira's death is remembered.
    NightRun later = Play("--seconds 1");
    ASSERT_EQ(later.exitCode, 0);
    EXPECT_EQ(later.Object("Velmira")["activeSelf"], false);
    EXPECT_EQ(later.dump["prefs"]["int"]["Exp"], 1);
}

}  // namespace

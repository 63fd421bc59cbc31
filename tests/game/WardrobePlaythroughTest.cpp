// The dressing room played through the real program from its script: dressing up at the mirror,
// the odds, two plays of the gacha (a video watched, then one skipped), the no-network notice, the
// bonus video, and the walk home, where the player wears what was chosen.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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

struct DressingRun {
    int exitCode = -1;
    std::vector<Line> lines;
    nlohmann::json dump;

    std::vector<std::string> Texts(const std::string& kind) const {
        std::vector<std::string> out;
        for (const Line& l : lines)
            if (l.kind == kind) out.push_back(l.text);
        return out;
    }
    bool Active(const std::string& path) const {
        for (const auto& o : dump["objects"])
            if (o["path"] == path) return o["activeSelf"].get<bool>();
        ADD_FAILURE() << "no object " << path;
        return false;
    }
    int Int(const std::string& key) const {
        const auto& ints = dump["prefs"]["int"];
        return ints.contains(key) ? ints[key].get<int>() : 0;
    }
    // The slots a dresser of `type` on `path` shows.
    std::vector<std::string> Shown(const std::string& path, const std::string& type) const {
        for (const auto& d : dump["wardrobe"]["dressers"])
            if (d["path"] == path && d["type"] == type)
                return d["shown"].get<std::vector<std::string>>();
        ADD_FAILURE() << "no " << type << " on " << path;
        return {};
    }
};

class WardrobePlaythroughTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "sg-wardrobe-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        ASSERT_TRUE(fs::exists(SG_STORYGAME_EXE)) << SG_STORYGAME_EXE;
    }
    void TearDown() override {
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }

    // The script from a fresh preference file, optionally stopped after `seconds`.
    DressingRun Play(const std::string& options = "") {
        static int runs = 0;
        std::string tag = std::to_string(++runs);
        fs::path out = dir_ / ("transcript" + tag + ".txt");
        fs::path dump = dir_ / ("dump" + tag + ".json");
        fs::path content = fs::path(SG_SOURCE_DIR) / "game";
        std::string command = std::string("\"") + SG_STORYGAME_EXE + "\" play --content \"" +
                              content.string() + "\" --from Menu --prefs \"" +
                              (dir_ / ("prefs" + tag + ".json")).string() + "\" --script \"" +
                              (content / "scripts" / "wardrobe.script").string() +
                              "\" --dump-state \"" + dump.string() + "\" " + options + " > \"" +
                              out.string() + "\" 2>&1";
        DressingRun run;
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

// The unlock key a prize of `kind` sets.
std::string UnlockKey(const std::string& kind) { return kind == "Hair" ? "Hair1" : kind; }

TEST_F(WardrobePlaythroughTest, TheDressingRoomDressesThePlayerAndTheGachaGrantsItsDraws) {
    DressingRun run = Play();
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.Texts("error").empty()) << run.Texts("error").front();
    EXPECT_TRUE(run.Texts("warning").empty()) << run.Texts("warning").front();
    EXPECT_EQ(run.Texts("scene"), (std::vector<std::string>{"Menu", "Home"}));
    ASSERT_TRUE(run.dump.is_object());

    // The odds panel showed the tables the machine draws from.
    bool odds = false;
    for (const std::string& t : run.Texts("text"))
        odds = odds ||
               t.rfind("Wardrobe/Gacha/OddsPanel/Table: Gacha odds: every draw takes one of 100",
                       0) == 0;
    EXPECT_TRUE(odds);

    // Two draws, watched then skipped, each announced, then the bonus video's gift.
    EXPECT_EQ(run.Texts("ad"),
              (std::vector<std::string>{"rewarded video watched", "rewarded video skipped",
                                        "rewarded video watched"}));
    std::vector<std::string> infos;
    for (const std::string& t : run.Texts("info"))
        if (t == "Give reward" || t == "Ad skipped -> no reward for you") infos.push_back(t);
    EXPECT_EQ(infos, (std::vector<std::string>{"Give reward", "Ad skipped -> no reward for you",
                                               "Give reward"}));
    ASSERT_EQ(run.Texts("gacha").size(), 2u);

    // The keys the wardrobe wrote, and what each prize granted.
    EXPECT_EQ(run.Int("Outfit"), 3);
    EXPECT_EQ(run.Int("Hair"), 1);
    EXPECT_EQ(run.Int("Shoes"), 1);
    int experience = 0;
    for (const auto& draw : run.dump["gacha"]["machines"][0]["draws"]) {
        std::string kind = draw["kind"];
        if (kind == "Exp")
            experience += 5;
        else
            EXPECT_EQ(run.Int(UnlockKey(kind)), 1) << kind;
    }
    EXPECT_EQ(run.Int("Experience"), experience);
    EXPECT_EQ(run.dump["prefs"]["string"]["sceneName"], "Home");
}

TEST_F(WardrobePlaythroughTest, EachPrizeShowsForTwoSecondsAndTheNoticeFollowsTheNetwork) {
    DressingRun first = Play("--seconds 5");  // 1.5 s after the first draw
    ASSERT_EQ(first.exitCode, 0);
    const auto& draws = first.dump["gacha"]["machines"][0]["draws"];
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0]["completed"], true);
    EXPECT_EQ(draws[0]["table"], "watched");
    EXPECT_TRUE(draws[0]["shown"]);
    std::string kind = draws[0]["kind"];
    EXPECT_TRUE(first.Active("Wardrobe/Gacha/Prizes/" + kind));
    EXPECT_TRUE(first.Active("Wardrobe/Gacha/Machine"));

    DressingRun both = Play("--seconds 10");  // both draws over, and no network since 9.5 s
    ASSERT_EQ(both.exitCode, 0);
    const auto& over = both.dump["gacha"]["machines"][0]["draws"];
    ASSERT_EQ(over.size(), 2u);
    EXPECT_EQ(over[0]["kind"], kind);  // the same seed draws the same
    EXPECT_EQ(over[1]["completed"], false);
    EXPECT_EQ(over[1]["table"], "skipped");
    for (const auto& d : over) {
        EXPECT_FALSE(d["shown"]) << d.dump();
        EXPECT_FALSE(both.Active("Wardrobe/Gacha/Prizes/" + d["kind"].get<std::string>()));
    }
    EXPECT_TRUE(both.Active("Wardrobe/NetworkCheck/Notice"));

    DressingRun online = Play("--seconds 11");  // the network is back at 10.5 s
    ASSERT_EQ(online.exitCode, 0);
    EXPECT_FALSE(online.Active("Wardrobe/NetworkCheck/Notice"));
    // The mirror shows what the buttons chose.
    EXPECT_EQ(online.Shown("Mirror/Model", "Costume"), (std::vector<std::string>{"casual"}));
    EXPECT_EQ(online.Shown("Mirror/Model", "Hair"), (std::vector<std::string>{"rambut1"}));
    EXPECT_EQ(online.Shown("Mirror/Model", "Shoes"), (std::vector<std::string>{"shoe1"}));
}

TEST_F(WardrobePlaythroughTest, ThePlayerAtHomeWearsWhatWasChosenInTheDressingRoom) {
    DressingRun run = Play();
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.dump["scene"], "Home");
    EXPECT_EQ(run.Shown("GameController/Player/Model", "Costume"),
              (std::vector<std::string>{"casual"}));
    EXPECT_EQ(run.Shown("GameController/Player/Model", "Hair"),
              (std::vector<std::string>{"rambut1"}));
    EXPECT_EQ(run.Shown("GameController/Player/Model", "Shoes"),
              (std::vector<std::string>{"shoe1"}));
    EXPECT_EQ(run.Shown("GameController/Player/Model", "Accs"), (std::vector<std::string>{}));
}

}  // namespace

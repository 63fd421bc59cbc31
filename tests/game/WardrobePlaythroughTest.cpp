// The dressing room played through the real program from its script: dressing up at the mirror,
// the odds, two plays of the gacha (a video watched, then one skipped), the no-network notice, the
// bonus video, and the walk home, where the player wears what was chosen.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/ProgramRun.h"

namespace {

using sg::test::ProgramRun;

int Int(const ProgramRun& run, const std::string& key) {
    const auto& ints = run.dump["prefs"]["int"];
    return ints.contains(key) ? ints[key].get<int>() : 0;
}

// The slots a dresser of `type` on `path` shows.
std::vector<std::string> Shown(const ProgramRun& run, const std::string& path,
                               const std::string& type) {
    for (const auto& d : run.dump["wardrobe"]["dressers"])
        if (d["path"] == path && d["type"] == type)
            return d["shown"].get<std::vector<std::string>>();
    ADD_FAILURE() << "no " << type << " on " << path;
    return {};
}

class WardrobePlaythroughTest : public sg::test::ProgramTest {
protected:
    // The script from the Menu on a fresh preference file, with `options` ("--seconds 5").
    ProgramRun Play(std::vector<std::string> options = {}) const {
        options.insert(options.begin(),
                       {"--from", "Menu", "--prefs", FreshPrefs().string(), "--script",
                        (sg::test::Content() / "scripts" / "wardrobe.script").string()});
        return ProgramTest::Play(options);
    }
};

// The unlock key a prize of `kind` sets.
std::string UnlockKey(const std::string& kind) { return kind == "Hair" ? "Hair1" : kind; }

TEST_F(WardrobePlaythroughTest, TheDressingRoomDressesThePlayerAndTheGachaGrantsItsDraws) {
    ProgramRun run = Play();
    ASSERT_EQ(run.exitCode, 0);
    ExpectNoProblems(run);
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
    EXPECT_EQ(Int(run, "Outfit"), 3);
    EXPECT_EQ(Int(run, "Hair"), 1);
    EXPECT_EQ(Int(run, "Shoes"), 1);
    int experience = 0;
    for (const auto& draw : run.dump["gacha"]["machines"][0]["draws"]) {
        std::string kind = draw["kind"];
        if (kind == "Exp")
            experience += 5;
        else
            EXPECT_EQ(Int(run, UnlockKey(kind)), 1) << kind;
    }
    EXPECT_EQ(Int(run, "Experience"), experience);
    EXPECT_EQ(run.dump["prefs"]["string"]["sceneName"], "Home");
}

TEST_F(WardrobePlaythroughTest, EachPrizeShowsForTwoSecondsAndTheNoticeFollowsTheNetwork) {
    ProgramRun first = Play({"--seconds", "5"});  // 1.5 s after the first draw
    ASSERT_EQ(first.exitCode, 0);
    const auto& draws = first.dump["gacha"]["machines"][0]["draws"];
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0]["completed"], true);
    EXPECT_EQ(draws[0]["table"], "watched");
    EXPECT_TRUE(draws[0]["shown"]);
    std::string kind = draws[0]["kind"];
    EXPECT_TRUE(first.ActiveSelf("Wardrobe/Gacha/Prizes/" + kind));
    EXPECT_TRUE(first.ActiveSelf("Wardrobe/Gacha/Machine"));

    ProgramRun both = Play({"--seconds", "10"});  // both draws over, and no network since 9.5 s
    ASSERT_EQ(both.exitCode, 0);
    const auto& over = both.dump["gacha"]["machines"][0]["draws"];
    ASSERT_EQ(over.size(), 2u);
    EXPECT_EQ(over[0]["kind"], kind);  // the same seed draws the same
    EXPECT_EQ(over[1]["completed"], false);
    EXPECT_EQ(over[1]["table"], "skipped");
    for (const auto& d : over) {
        EXPECT_FALSE(d["shown"]) << d.dump();
        EXPECT_FALSE(both.ActiveSelf("Wardrobe/Gacha/Prizes/" + d["kind"].get<std::string>()));
    }
    EXPECT_TRUE(both.ActiveSelf("Wardrobe/NetworkCheck/Notice"));

    ProgramRun online = Play({"--seconds", "11"});  // the network is back at 10.5 s
    ASSERT_EQ(online.exitCode, 0);
    EXPECT_FALSE(online.ActiveSelf("Wardrobe/NetworkCheck/Notice"));
    // The mirror shows what the buttons chose.
    EXPECT_EQ(Shown(online, "Mirror/Model", "Costume"), (std::vector<std::string>{"casual"}));
    EXPECT_EQ(Shown(online, "Mirror/Model", "Hair"), (std::vector<std::string>{"rambut1"}));
    EXPECT_EQ(Shown(online, "Mirror/Model", "Shoes"), (std::vector<std::string>{"shoe1"}));
}

TEST_F(WardrobePlaythroughTest, ThePlayerAtHomeWearsWhatWasChosenInTheDressingRoom) {
    ProgramRun run = Play();
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.dump["scene"], "Home");
    EXPECT_EQ(Shown(run, "GameController/Player/Model", "Costume"),
              (std::vector<std::string>{"casual"}));
    EXPECT_EQ(Shown(run, "GameController/Player/Model", "Hair"),
              (std::vector<std::string>{"rambut1"}));
    EXPECT_EQ(Shown(run, "GameController/Player/Model", "Shoes"),
              (std::vector<std::string>{"shoe1"}));
    EXPECT_EQ(Shown(run, "GameController/Player/Model", "Accs"), (std::vector<std::string>{}));
}

}  // namespace

// `storygame lint --days`: the days on which each object a day gate controls is active when its
// scene starts, and the warnings for what no day of the range shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LintSupport.h"

namespace sg {
namespace {

class LintDaysTest : public test::LintFolder {};

// Breakfast by the day, with a feast that would need day 20; a lesson on a key that is not the
// day, which the table leaves out; and the weekday of the calendar.
const char* kKitchen = R"({ "objects": [
  { "name": "Kitchen", "components": [
      { "component": "SetEpisode", "hari0": 5, "hari4": 20,
        "day0": { "ref": "Cereal" }, "day1": { "ref": "Pancakes" }, "day2": { "ref": "Toast" },
        "day3": { "ref": "Porridge" }, "day4": @{ "ref": "Feast" } },
      { "component": "SetStory", "prefs": "Level", "level0": { "ref": "Lesson" } } ],
    "children": [
      { "name": "Cereal", "active": false }, { "name": "Pancakes", "active": false },
      { "name": "Toast", "active": false }, { "name": "Porridge", "active": false },
      { "name": "Feast", "active": false, "children": [
          { "name": "Guests", "components": [
              @{ "component": "EventActivator", "startCondition": "AutoStart" },
              { "component": "EventSetting", "message": "A feast!" } ] } ] } ] },
  { "name": "Weekend", "components": [ { "component": "SetActiveHari", "dino": 6,
      "hariini": { "ref": "Market" }, "biasanya": { "ref": "Traffic" } } ] },
  { "name": "Market", "active": false }, { "name": "Traffic" }, { "name": "Lesson" }
] })";

TEST_F(LintDaysTest, TheTableShowsEachControlledObjectsDaysAndWarnsOnWhatNoDayShows) {
    Build({"A"});
    Write("scenes/A.jsonc", kKitchen);
    Outcome r = Lint("1-7");
    EXPECT_EQ(r.code, 0);
    std::vector<std::string> expected = {
        "Days 1-7: the objects the day gates control, and the days on which each is active when "
        "its scene starts",
        "A",
        "  Kitchen/Cereal    5       SetEpisode on 'Kitchen' (day0)",
        "  Kitchen/Pancakes  1       SetEpisode on 'Kitchen' (day1)",
        "  Kitchen/Toast     2       SetEpisode on 'Kitchen' (day2)",
        "  Kitchen/Porridge  3       SetEpisode on 'Kitchen' (day3)",
        "  Kitchen/Feast     no day  SetEpisode on 'Kitchen' (day4)",
        "  Market            6       SetActiveHari on 'Weekend' (hariini)",
        "  Traffic           1-5, 7  SetActiveHari on 'Weekend' (biasanya)",
        "warning: " + At("scenes/A.jsonc", 0) +
            ": object 'Kitchen', component SetEpisode, field 'day4': 'Kitchen/Feast' is active on "
            "no day of 1-7 when the scene starts (scene A)",
        "warning: " + At("scenes/A.jsonc", 1) +
            ": object 'Kitchen/Feast/Guests', component EventActivator: the story event lies "
            "inside 'Kitchen/Feast', which no day of 1-7 shows: it never starts (scene A)",
        "0 problems found, 2 warnings",
    };
    EXPECT_EQ(r.lines, expected) << r.text;
}

TEST_F(LintDaysTest, ARangeThatIsNotOneIsRefused) {
    Build({"A"});
    Write("scenes/A.jsonc", kKitchen);
    for (const char* days : {"14-1", "x", "1-", "1-5000"}) {
        Outcome r = Lint(days);
        EXPECT_EQ(r.code, 2) << days;
        EXPECT_EQ(r.text.rfind("storygame lint: --days expects ", 0), 0u) << r.text;
    }
    EXPECT_EQ(Lint("3").lines.at(1), "A");
}

// The game's own scenes: every object a day gate controls shows on some day of two weeks.
TEST_F(LintDaysTest, TheBuiltInContentShowsEachControlledObjectOnSomeDayOfTwoWeeks) {
    Outcome r = LintOf(SG_SOURCE_DIR "/game", "1-14");
    EXPECT_EQ(r.code, 0);
    ASSERT_FALSE(r.lines.empty());
    EXPECT_EQ(r.lines.back(), "0 problems found") << r.text;
    EXPECT_NE(std::find(r.lines.begin(), r.lines.end(), "Home"), r.lines.end()) << r.text;
}

}  // namespace
}  // namespace sg

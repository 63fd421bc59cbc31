// The day keepers and the gates that pick a scene's variants from the day when it starts.
#include "platform/ui/Text.h"
#include "progression/DayGates.h"
#include "progression/DayKeeping.h"
#include "progression/ProgressionWorld.h"
#include "progression/WeekdayGates.h"

namespace sg::test {
namespace {

// Runs the day keepers and the day gates against PlayerPrefs and checks which objects stay active.
// The usual path is to load a scene, often built by GateScene, set the key, step one frame so that
// the behaviours start, and compare the joined names from ActiveOf. Gates read the key on that
// first frame and not at load, so the key may be set after loading but must be set before
// stepping. Tables hold the cases where one gate is tried with several values.
const std::vector<std::string> kDays = {"d0", "d1", "d2", "d3", "d4"};

TEST_F(ProgressionTest, SetDayOneGivesAFreshGameDayOneAndOnlyReadsAnExistingDay) {
    LoadScene(
        R"({ "objects": [ { "name": "Days", "components": [ { "component": "SetDayOne" } ] } ] })");
    Frames(1);
    EXPECT_EQ(PlayerPrefs::GetInt("Day"), 1);

    PlayerPrefs::SetInt("Day", 0);  // an existing 0 is kept: only a missing key is a fresh game
    // Opening the scene again starts a new SetDayOne while the stored keys stay as they are.
    Open("Test");
    Frames(1);
    EXPECT_EQ(PlayerPrefs::GetInt("Day"), 0);
    PlayerPrefs::SetInt("Day", 5);
    Open("Test");
    Frames(1);
    EXPECT_EQ(PlayerPrefs::GetInt("Day"), 5);
    EXPECT_EQ(Get<SetDayOne>("Days").currentDay, 5);
}

TEST_F(ProgressionTest, ChangeDayAdvancesAtEveryOpeningAndOnGantiHariAndWraps) {
    // Each component adds one by itself: the missing key counts as 0, so the pair gives 2 on the
    // first opening and 4 on the second.
    LoadScene(
        R"({ "objects": [ { "name": "Days", "components": [ { "component": "ChangeDay" }, { "component": "ChangeDay" } ] } ] })");
    Frames(1);
    EXPECT_EQ(PlayerPrefs::GetInt("Day"), 2);  // two in one scene, from a missing key
    Open("Test");
    Frames(1);
    EXPECT_EQ(PlayerPrefs::GetInt("Day"), 4);
    // The operation goes to a single component, so the day moves by one, from 4 to 5.
    ASSERT_TRUE(world.CallOperation(Get<ChangeDay>("Days"), "GantiHari", Value::None(), true));
    EXPECT_EQ(PlayerPrefs::GetInt("Day"), 5);
    PlayerPrefs::SetInt("Day", 2147483647);
    Get<ChangeDay>("Days").GantiHari();
    // The largest int wraps to the smallest. It is written as a subtraction because 2147483648
    // does not fit an int.
    EXPECT_EQ(PlayerPrefs::GetInt("Day"), -2147483647 - 1);
}

TEST_F(ProgressionTest, SetStatsFollowsTheKeyEveryFrame) {
    LoadScene(R"({ "objects": [ { "name": "Label", "components": [ { "component": "Text" } ] },
        { "name": "Stats", "components": [ { "component": "SetStats", "lvText": { "ref": "Label", "component": "Text" } } ] } ] })");
    // Unlike the gates, SetStats reads the key again on each frame, so the later change to -12
    // reaches the label without reopening the scene.
    PlayerPrefs::SetInt("Day", 3);
    Frames(1);
    EXPECT_EQ(Get<Text>("Label").text, "3");
    PlayerPrefs::SetInt("Day", -12);
    Frames(1);
    EXPECT_EQ(Get<Text>("Label").text, "-12");
    EXPECT_EQ(Get<SetStats>("Stats").nomer, -12);
}

TEST_F(ProgressionTest, SetStatsWithoutItsTextIsReportedByThePlatform) {
    LoadScene(
        R"({ "objects": [ { "name": "Stats", "components": [ { "component": "SetStats" } ] } ] })");
    Frames(1);
    EXPECT_TRUE(Logged(LogLevel::Error, "SetStats on 'Stats' (Start): unset reference 'lvText'"));
}

// `name` becomes part of the test's name, so it must be unique in the table and use only letters,
// digits and underscores.
struct EpisodeCase {
    const char* name;
    // Must start with a comma unless empty, as it is appended after the last day reference.
    const char* fields;  // extra fields of the gate
    int day;             // < -100: the key is missing
    // Objects that start hidden. They show whether the gate really activates its pick, or leaves
    // everything alone.
    std::vector<std::string> inactive;
    const char* shown;
};

class EpisodeTable : public ProgressionTest, public ::testing::WithParamInterface<EpisodeCase> {};

TEST_P(EpisodeTable, ShowsTheVariantOfTheDay) {
    const EpisodeCase& c = GetParam();
    std::string refs =
        R"("day0": { "ref": "d0" }, "day1": { "ref": "d1" }, "day2": { "ref": "d2" }, "day3": { "ref": "d3" }, "day4": { "ref": "d4" })";
    LoadScene(GateScene(std::string(R"({ "component": "SetEpisode", )") + refs + c.fields + " }",
                        kDays, c.inactive));
    // The sentinel leaves the key unwritten, which is how a game without a stored day looks to the
    // gate.
    if (c.day > -100) PlayerPrefs::SetInt("Day", c.day);
    Frames(1);
    EXPECT_EQ(ActiveOf(kDays), c.shown);
}

// Without extra fields, day 3 picks d3 and day 4 picks d4. A day above the last value falls back
// to d0, while one below them all changes nothing: day -1 with d1 and d3 hidden still reads
// d0,d2,d4. In the shifted rows hari2 is 7, so day 7 picks d2, and day 2 lies below the lowest
// value, 5.
INSTANTIATE_TEST_SUITE_P(
    Days, EpisodeTable,
    ::testing::Values(EpisodeCase{"Missing", "", -1000, {}, "d0"},
                      EpisodeCase{"Day3", "", 3, {}, "d3"},
                      EpisodeCase{"Day4", "", 4, {"d4"}, "d4"},
                      EpisodeCase{"Day9IsAboveTheLast", "", 9, {}, "d0"},
                      EpisodeCase{"BelowEveryDayChangesNothing", "", -1, {"d1", "d3"}, "d0,d2,d4"},
                      // Scene values 5..9: days 1 to 4 are below every hari.
                      EpisodeCase{"ShiftedDay2",
                                  R"(, "hari0": 5, "hari1": 6, "hari2": 7, "hari3": 8, "hari4": 9)",
                                  2,
                                  {"d2"},
                                  "d0,d1,d3,d4"},
                      EpisodeCase{"ShiftedDay7",
                                  R"(, "hari0": 5, "hari1": 6, "hari2": 7, "hari3": 8, "hari4": 9)",
                                  7,
                                  {},
                                  "d2"},
                      // Equal values: the first pair wins.
                      EpisodeCase{
                          "EqualValuesFirstWins", R"(, "hari1": 2, "hari2": 2)", 2, {}, "d1"},
                      EpisodeCase{"AllEqualFirstWins",
                                  R"(, "hari0": 3, "hari1": 3, "hari2": 3, "hari3": 3, "hari4": 3)",
                                  3,
                                  {},
                                  "d0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgressionTest, SetEpisodeSkipsUnsetDays) {
    LoadScene(GateScene(
        R"({ "component": "SetEpisode", "day2": { "ref": "d2" }, "day4": { "ref": "d4" } })",
        kDays));
    PlayerPrefs::SetInt("Day", 2);
    Frames(1);
    // Only d4 is hidden, being the one other slot that is set; d0, d1 and d3 are not wired to the
    // gate and stay active.
    EXPECT_EQ(ActiveOf(kDays), "d0,d1,d2,d3");
    EXPECT_TRUE(Errors().empty());
    // The line for d2 is written although d2 was active already, and hiding d4 adds no line.
    EXPECT_EQ(world.transcript().Texts("gate"), (std::vector<std::string>{"d2 shown"}));
}

// `gate` chooses both the component text and the key that `value` is written to.
struct LevelCase {
    const char* gate;
    int value;
    const char* shown;
};

class LevelTable : public ProgressionTest, public ::testing::WithParamInterface<LevelCase> {};

// Levels, menus, one-day stories: which of the objects L0..L3 each gate leaves shown.
TEST_P(LevelTable, ShowsTheObjectOfTheValue) {
    const LevelCase& c = GetParam();
    std::string gate = c.gate;
    std::string comp;
    // An unknown gate name falls through to SetActiveDay, so a new gate needs its own branch here
    // and, unless it reads Day, in the key choice below.
    if (gate == "SetLevel")
        comp =
            R"({ "component": "SetLevel", "level0": { "ref": "L0" }, "level1": { "ref": "L1" }, "level2": { "ref": "L2" }, "level3": { "ref": "L3" } })";
    else if (gate == "SetMenu")
        comp =
            R"({ "component": "SetMenu", "level0": { "ref": "L0" }, "level1": { "ref": "L1" } })";
    else if (gate == "SetStory")
        comp =
            R"({ "component": "SetStory", "level0": { "ref": "L0" }, "level1": { "ref": "L1" }, "hari": 2 })";
    else
        comp =
            R"({ "component": "SetActiveDay", "biasanya": { "ref": "L0" }, "hariini": { "ref": "L1" }, "hari": 2 })";
    // L0 starts hidden and the rest shown. Objects a gate does not refer to keep that state, which
    // is why L2 and L3 appear in the results of the gates with two slots.
    LoadScene(GateScene(comp, {"L0", "L1", "L2", "L3"}, {"L0"}));
    // SetStory and SetActiveDay both read Day.
    std::string key = gate == "SetLevel" ? "Level" : gate == "SetMenu" ? "Chapter1" : "Day";
    if (c.value > -100) PlayerPrefs::SetInt(key, c.value);
    Frames(1);
    EXPECT_EQ(ActiveOf({"L0", "L1", "L2", "L3"}), c.shown);
}

// SetLevel with 4 has no matching level and leaves the starting state, L1,L2,L3. SetStory and
// SetActiveDay compare for equality with hari, here 2: day 3 gives L0 again, just as a missing key
// does. SetMenu shows L1 for 2 as well as for 1.
INSTANTIATE_TEST_SUITE_P(
    Gates, LevelTable,
    ::testing::Values(LevelCase{"SetLevel", -1000, "L0"}, LevelCase{"SetLevel", 2, "L2"},
                      LevelCase{"SetLevel", 3, "L3"}, LevelCase{"SetLevel", 4, "L1,L2,L3"},
                      LevelCase{"SetMenu", -1000, "L0,L2,L3"}, LevelCase{"SetMenu", 1, "L1,L2,L3"},
                      LevelCase{"SetMenu", 2, "L1,L2,L3"}, LevelCase{"SetStory", 2, "L1,L2,L3"},
                      LevelCase{"SetStory", -1000, "L0,L2,L3"},
                      LevelCase{"SetStory", 3, "L0,L2,L3"},
                      LevelCase{"SetActiveDay", 2, "L1,L2,L3"},
                      LevelCase{"SetActiveDay", 1, "L0,L2,L3"}),
    [](const auto& info) {
        // Test names cannot contain a minus sign, so 10 is added to the value: SetLevel with 2
        // becomes SetLevel_12.
        return std::string(info.param.gate) + "_" +
               (info.param.value < -100 ? std::string("missing")
                                        : std::to_string(info.param.value + 10));
    });

TEST_F(ProgressionTest, GatesDecideOnceWhenTheSceneStarts) {
    LoadScene(GateScene(
        R"({ "component": "SetStory", "level0": { "ref": "L0" }, "level1": { "ref": "L1" } })",
        {"L0", "L1"}));
    // No hari is given and day 1 shows L1, so the default is 1. Reading the key again after it
    // turns 2 would bring L0 back.
    PlayerPrefs::SetInt("Day", 1);
    Frames(1);
    PlayerPrefs::SetInt("Day", 2);
    Frames(5);
    EXPECT_EQ(ActiveOf({"L0", "L1"}), "L1");
}

// The index is (day - 1) % 7 with C++ rounding towards zero: day 1 gives 0, day 7 gives 6 and day
// 8 gives 0 again. Day 0 gives -1, and day -6 gives 0, the same index as day 1, so the index alone
// does not tell a valid day from a negative one.
TEST(WeekdayIndex, TruncatesTowardsZeroFromDayMinusSevenToFifteen) {
    // Days -7..15.
    const int expected[] = {-1, 0, -6, -5, -4, -3, -2, -1, 0, 1, 2, 3,
                            4,  5, 6,  0,  1,  2,  3,  4,  5, 6, 0};
    for (int day = -7; day <= 15; ++day)
        EXPECT_EQ(WeekdayIndex(day), expected[day + 7]) << "day " << day;
    // Subtracting 1 from the smallest int would overflow, so the expected value is worked out in
    // long long: -2147483649 % 7 is -3.
    EXPECT_EQ(WeekdayIndex(-2147483647 - 1), static_cast<int>((-2147483648LL - 1) % 7));
}

// Monday first, matching index 0 of WeekdayIndex; ActiveOf joins the names in this order.
const std::vector<std::string> kWeek = {"mon", "tue", "wed", "thu", "fri", "sat", "sun"};

const char* kCalendar =
    R"({ "component": "SetActiveTanggal", "senin": { "ref": "mon" }, "selasa": { "ref": "tue" }, "rabu": { "ref": "wed" },
        "kamis": { "ref": "thu" }, "jumat": { "ref": "fri" }, "sabtu": { "ref": "sat" }, "minggu": { "ref": "sun" } })";

class CalendarTable : public ProgressionTest,
                      public ::testing::WithParamInterface<std::pair<int, const char*>> {};

TEST_P(CalendarTable, ShowsThePageOfTheWeekday) {
    // Monday and Wednesday start hidden, so days 1, 8 and 10 pass only if the gate activates the
    // page, and an untouched calendar reads tue,thu,fri,sat,sun.
    LoadScene(GateScene(kCalendar, kWeek, {"mon", "wed"}));
    PlayerPrefs::SetInt("Day", GetParam().first);
    Frames(1);
    EXPECT_EQ(ActiveOf(kWeek), GetParam().second);
}

// Day 10 gives (10 - 1) % 7 = 2, Wednesday; day 14 gives 6, Sunday.
INSTANTIATE_TEST_SUITE_P(
    Days, CalendarTable,
    ::testing::Values(std::pair{1, "mon"}, std::pair{7, "sun"}, std::pair{8, "mon"},
                      std::pair{14, "sun"}, std::pair{10, "wed"},
                      // Days 0 and below leave the pages as they were.
                      std::pair{0, "tue,thu,fri,sat,sun"}, std::pair{-3, "tue,thu,fri,sat,sun"}),
    [](const auto& info) { return "day" + std::to_string(info.param.first + 10); });

TEST_F(ProgressionTest, TheCalendarNeedsAllSevenPages) {
    // With only senin set, the next slot, selasa, is the one reported. SetEpisode differs here: it
    // skips its unset days without an error.
    LoadScene(
        GateScene(R"({ "component": "SetActiveTanggal", "senin": { "ref": "mon" } })", kWeek));
    PlayerPrefs::SetInt("Day", 1);
    Frames(1);
    EXPECT_TRUE(
        Logged(LogLevel::Error, "SetActiveTanggal on 'Gate' (Start): unset reference 'selasa'"));
}

class WeekendTable : public ProgressionTest,
                     public ::testing::WithParamInterface<std::tuple<int, int, bool>> {};

TEST_P(WeekendTable, FiresOnlyOnItsWeekday) {
    auto [dino, day, fires] = GetParam();
    // Event starts hidden and Usual shown, so a firing gate has to swap both.
    LoadScene(GateScene(
        R"({ "component": "SetActiveHari", "hariini": { "ref": "Event" }, "biasanya": { "ref": "Usual" }, "dino": )" +
            std::to_string(dino) + " }",
        {"Event", "Usual"}, {"Event"}));
    PlayerPrefs::SetInt("Day", day);
    Frames(1);
    EXPECT_EQ(ActiveOf({"Event", "Usual"}), fires ? "Event" : "Usual");
}

// Each tuple is dino, day and whether it fires. A dino of 7 fires on 7, 14 and 21 but not on 0,
// although 0 is a multiple of 7 too; a dino of 1 fires on 1, 8 and 15.
INSTANTIATE_TEST_SUITE_P(Days, WeekendTable,
                         ::testing::Values(std::tuple{7, 7, true}, std::tuple{7, 14, true},
                                           std::tuple{7, 21, true}, std::tuple{7, 6, false},
                                           std::tuple{7, 0, false}, std::tuple{1, 1, true},
                                           std::tuple{1, 8, true}, std::tuple{1, 15, true},
                                           std::tuple{1, 2, false}));

struct PrefsCase {
    int day;  // < -100: missing
    // How many of A, B and C go into the controlled list, counted from A.
    size_t listed;
    const char* shown;
    // Null means that no warning at all may be logged.
    const char* warning;
};

class ObjectsByPrefsTable : public ProgressionTest,
                            public ::testing::WithParamInterface<PrefsCase> {};

TEST_P(ObjectsByPrefsTable, ShowsTheElementOfTheDayOrTheDefault) {
    const PrefsCase& c = GetParam();
    std::string list;
    const char* names[] = {"A", "B", "C"};
    // The separator comes before each element but the first, as JSON allows no trailing comma.
    for (size_t i = 0; i < c.listed; ++i)
        list += std::string(i ? ", " : "") + R"({ "ref": ")" + names[i] + R"(" })";
    LoadScene(GateScene(
        R"({ "component": "ActivateObjectsBasedOnPrefs", "dayPrefKey": "Week", "defaultnya": { "ref": "Default" }, "objectsToControl": [ )" +
            list + " ] }",
        {"A", "B", "C", "Default"}, {"Default"}));
    if (c.day > -100) PlayerPrefs::SetInt("Week", c.day);
    Frames(1);
    EXPECT_EQ(ActiveOf({"A", "B", "C", "Default"}), c.shown);
    EXPECT_EQ(Warnings(),
              c.warning ? std::vector<std::string>{c.warning} : std::vector<std::string>{});
}

// Day n shows element n - 1, so 2 gives B. Day 5 with three elements is still taken as a weekday:
// the list is hidden, and neither the default nor a warning appears. Day 7 and the values below 1
// show the default and warn. In the last row only A and B are listed, so C keeps its active state.
INSTANTIATE_TEST_SUITE_P(
    Days, ObjectsByPrefsTable,
    ::testing::Values(
        PrefsCase{2, 3, "B", nullptr}, PrefsCase{1, 3, "A", nullptr}, PrefsCase{5, 3, "", nullptr},
        // The warning names Day whatever key is read.
        PrefsCase{7, 3, "Default", "No matching case for the value of 'Day': 7"},
        PrefsCase{-100000, 3, "Default", "No matching case for the value of 'Day': 0"},
        PrefsCase{-4, 2, "C,Default", "No matching case for the value of 'Day': -4"}));

TEST_F(ProgressionTest, ObjectsBasedOnPrefsWithAnEmptyListIsAnError) {
    LoadScene(GateScene(
        R"({ "component": "ActivateObjectsBasedOnPrefs", "defaultnya": { "ref": "Default" } })",
        {"Default"}, {"Default"}));
    Frames(1);
    EXPECT_EQ(Errors(), std::vector<std::string>{"The objectsToControl array is empty."});
    // The gate stops at the error, before it would show the default object.
    EXPECT_FALSE(Object("Default").activeSelf());
}

}  // namespace
}  // namespace sg::test

namespace sg::test {
namespace {

// A fresh game: the day keeper listed before the gates gives them day 1 in the same start-up.
TEST_F(ProgressionTest, GatesAfterSetDayOneSeeTheFirstDayOfAFreshGame) {
    // Days comes first in the list, so its start writes day 1 before the gate's start reads it. If
    // the gate ran first it would read a missing key and show Usual.
    LoadScene(R"({ "objects": [ { "name": "Days", "components": [ { "component": "SetDayOne" } ] },
        { "name": "Usual", "active": false }, { "name": "Story", "active": false },
        { "name": "Gate", "components": [ { "component": "SetStory", "level0": { "ref": "Usual" }, "level1": { "ref": "Story" } } ] } ] })");
    Frames(1);
    EXPECT_EQ(ActiveOf({"Usual", "Story"}), "Story");
    EXPECT_EQ(world.transcript().Texts("gate"), std::vector<std::string>{"Story shown"});
}

// The documented order: the day's object is shown first, then the others hidden, so an object
// wired into two slots ends hidden.
TEST_F(ProgressionTest, AnObjectInTwoSlotsEndsHiddenWhenTheOtherSlotIsHidden) {
    // Day 1 shows d1 through the day1 slot, then hides it through day0. Swapping the two steps
    // would leave it shown.
    LoadScene(GateScene(
        R"({ "component": "SetEpisode", "day0": { "ref": "d1" }, "day1": { "ref": "d1" } })",
        {"d1"}));
    PlayerPrefs::SetInt("Day", 1);
    Frames(1);
    EXPECT_FALSE(Object("d1").activeSelf());
}

}  // namespace
}  // namespace sg::test

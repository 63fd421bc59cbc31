// The game clock: its tick and display, saving and loading, the shifts, the hour activator and
// the stopwatch.
#include <nlohmann/json.hpp>

#include "clock/ClockCompanions.h"
#include "clock/ClockWorld.h"
#include "clock/CustomClockUI.h"
#include "clock/Stopwatch.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/Text.h"

namespace sg::test {
namespace {

// These tests load a clock with a text face, move time by running frames, and read the face, the
// clock's fields, the log and the stored preferences. The clock gathers frame time in elapsedTime
// and moves on one minute when that reaches sixty seconds; tests that need only the rollover set
// the field just short of it. Helper components such as TimeChanger and TimeBasedActivator find
// the clock through a scene reference. The tables cover rollover, shifting and the activation
// hour, and the last tests cover the stopwatch, the dump and a missing text.
TEST_F(ClockTest, AMinutePassesEverySixtySecondsAndTheFaceShowsTwoDigits) {
    BuildClock(7, 5);
    Frames(1);
    EXPECT_EQ(Get<Text>("Face").text, "07:05");
    // The log writes the bare numbers, 7:5, while the face pads them to two digits.
    EXPECT_TRUE(Logged(LogLevel::Info, "Time loaded: 7:5"));
    // Together with the first frame this is just over 59.5 seconds, still short of a minute. The
    // extra second below takes the total past 60.
    RunFor(59.5f);
    EXPECT_EQ(Get<Text>("Face").text, "07:05");
    RunFor(1);
    EXPECT_EQ(Get<Text>("Face").text, "07:06");
    // The count starts again after the minute has passed. If it kept running it would stand above
    // 60 here.
    EXPECT_LT(Get<CustomClockUI>("Clock").elapsedTime, 1.0f);
}

// The step is the length of the single frame the test runs, in seconds.
struct TickCase {
    int hours, minutes;
    float step;
    const char* shown;
};

class TickTable : public ClockTest, public ::testing::WithParamInterface<TickCase> {};

TEST_P(TickTable, RollsOverOnTheMinute) {
    const TickCase& c = GetParam();
    BuildClock(c.hours, c.minutes);
    // Starting at 59.99 lets one frame of 0.02 seconds cross the minute, so the table does not
    // have to run a whole minute per row.
    Get<CustomClockUI>("Clock").elapsedTime = 59.99f;
    Frames(1, c.step);
    EXPECT_EQ(Get<Text>("Face").text, c.shown);
    // Time left over after the minute is dropped, not carried on. For the frame of 150 seconds the
    // count would be 209.99, yet it becomes 0 and the face moves one minute only.
    EXPECT_EQ(Get<CustomClockUI>("Clock").elapsedTime, 0.0f);
}

// At 23:59 the hour wraps to 0. In the last row the minutes are reset as well: 30:10 becomes
// 00:00, not 00:11.
INSTANTIATE_TEST_SUITE_P(
    Minutes, TickTable,
    ::testing::Values(TickCase{10, 59, 0.02f, "11:00"}, TickCase{23, 59, 0.02f, "00:00"},
                      TickCase{8, 30, 0.02f, "08:31"},
                      // A long frame still moves one minute.
                      TickCase{8, 30, 150.0f, "08:31"},
                      // Scene-set hours past 23 roll over with the next minute.
                      TickCase{30, 10, 0.02f, "00:00"}));

TEST_F(ClockTest, SaveTimeStoresAndTheNextClockLoadsIt) {
    BuildClock(9, 41);
    Frames(1);
    ASSERT_TRUE(world.CallOperation(Get<CustomClockUI>("Clock"), "SaveTime", Value::None(), true));
    EXPECT_EQ(PlayerPrefs::GetInt("SavedHours"), 9);
    EXPECT_EQ(PlayerPrefs::GetInt("SavedMinutes"), 41);
    EXPECT_TRUE(Logged(LogLevel::Info, "Time saved: 9:41"));
    // The second scene asks for 0:00, so a face showing 09:41 can only have taken its time from
    // the saved keys.
    BuildClock(0, 0);
    Frames(1);
    EXPECT_EQ(Get<Text>("Face").text, "09:41");
    EXPECT_TRUE(Logged(LogLevel::Info, "Time loaded: 9:41"));
}

TEST_F(ClockTest, ATimeThatCannotReachTheFileIsNotReportedAsSaved) {
    // The store's folder is a plain file: every write fails.
    WriteFile(folder.path() / "blocked", "not a folder");
    PrefsStore file(folder.path() / "blocked" / "prefs.json");
    // The store is replaced before the scene is built, so the clock meets the failing file from
    // its very first frame.
    world.SetPrefs(&file);
    BuildClock(9, 41);
    Frames(1);
    Get<CustomClockUI>("Clock").SaveTime();
    // The success line must not appear when the write fails, or a player would be told that a lost
    // time was kept.
    EXPECT_FALSE(LoggedContaining(LogLevel::Info, "Time saved"));
    EXPECT_TRUE(Logged(
        LogLevel::Error,
        "CustomClockUI on 'Clock': time not saved: the preference file could not be written"));
}

TEST_F(ClockTest, OnlyHoursSavedKeepsTheScenesStartingTime) {
    // Loading needs both keys. With the hour alone the clock does not mix the two sources into
    // 3:15; it keeps the whole time from the scene.
    PlayerPrefs::SetInt("SavedHours", 3);
    BuildClock(6, 15);
    Frames(1);
    EXPECT_EQ(Get<Text>("Face").text, "06:15");
    EXPECT_TRUE(Logged(LogLevel::Info, "Time loaded: 6:15"));
}

// The amount is in minutes, and the flag picks AddMinutes or SubtractMinutes. The expected fields
// are the raw values after the shift, which may be negative.
struct ShiftCase {
    int hours, minutes;
    bool forwards;
    int amount;
    int toHours, toMinutes;
    const char* logged;
};

class ShiftTable : public ClockTest, public ::testing::WithParamInterface<ShiftCase> {};

TEST_P(ShiftTable, ShiftsTheClockAndLogsTheTime) {
    const ShiftCase& c = GetParam();
    BuildClock(
        c.hours, c.minutes,
        R"({ "name": "Changer", "components": [ { "component": "TimeChanger", "clockScript": { "ref": "Clock", "component": "CustomClockUI" } } ] },)");
    Frames(1);
    // The operation is called by its name with an integer argument, so this also checks that both
    // names can be reached that way.
    ASSERT_TRUE(world.CallOperation(Get<TimeChanger>("Changer"),
                                    c.forwards ? "AddMinutes" : "SubtractMinutes",
                                    Value::Int(c.amount), true));
    auto& clock = Get<CustomClockUI>("Clock");
    EXPECT_EQ(clock.hours, c.toHours);
    EXPECT_EQ(clock.minutes, c.toMinutes);
    // The clock has already logged its loaded time on the first frame, so only the last entry
    // belongs to the shift.
    EXPECT_EQ(Infos().back(), c.logged);
}

// Going forwards, 10:55 plus 130 makes 185 minutes, which is 3 hours and 5 minutes, hence 13:05.
// Going back, 0:30 less 75 is -45, so one hour is borrowed and 23:15 remains. In the overflow row
// 10 + 2147483647 wraps to -2147483639, and no hour is added. In the last row 2147483640 minutes
// are exactly 35791394 hours, which leaves 2 after whole days, so 5:00 becomes 3:00.
INSTANTIATE_TEST_SUITE_P(
    Shifts, ShiftTable,
    ::testing::Values(ShiftCase{10, 55, true, 130, 13, 5, "Time changed: 13:5"},
                      // Hours 26 become 0, not 2.
                      ShiftCase{23, 50, true, 130, 0, 0, "Time changed: 0:0"},
                      ShiftCase{22, 30, true, 150, 0, 0, "Time changed: 0:0"},
                      // A negative amount is added as it is.
                      ShiftCase{8, 10, true, -30, 8, -20, "Time changed: 8:-20"},
                      ShiftCase{0, 30, false, 75, 23, 15, "Time changed: 23:15"},
                      ShiftCase{8, 20, false, 1440, 8, 20, "Time changed: 8:20"},
                      ShiftCase{8, 20, false, 20, 8, 0, "Time changed: 8:0"},
                      ShiftCase{2, 0, false, 61, 0, 59, "Time changed: 0:59"},
                      // The minutes wrap instead of overflowing.
                      ShiftCase{1, 10, true, 2147483647, 1, -2147483639,
                                "Time changed: 1:-2147483639"},
                      // Millions of hours back are counted, not stepped through.
                      ShiftCase{5, 0, false, 2147483640, 3, 0, "Time changed: 3:0"}));

TEST_F(ClockTest, TheFaceShowsTheShiftedTimeOnTheNextFrame) {
    BuildClock(
        23, 50,
        R"({ "name": "Changer", "components": [ { "component": "TimeChanger", "clockScript": { "ref": "Clock", "component": "CustomClockUI" } } ] },)");
    Frames(1);
    Get<TimeChanger>("Changer").AddMinutes(130);
    // The face is written by the clock's own update, so the test runs a frame between the shift
    // and the check.
    Frames(1);
    EXPECT_EQ(Get<Text>("Face").text, "00:00");
}

TEST_F(ClockTest, TheControllerSetsTheTimeAndAddTimeShiftsIt) {
    // The controller's start runs after the clock's load, so a saved time gives way to it.
    PlayerPrefs::SetInt("SavedHours", 20);
    // Both keys are stored, so the clock really does load 20:00 first. If that time won, the face
    // would end up at 20:10.
    PlayerPrefs::SetInt("SavedMinutes", 0);
    LoadScene(R"({ "objects": [
        { "name": "Face", "components": [ { "component": "Text" } ] },
        { "name": "Clock", "components": [ { "component": "CustomClockUI", "clockText": { "ref": "Face", "component": "Text" } },
          { "component": "TimeController", "customClock": { "ref": "Clock", "component": "CustomClockUI" }, "hourschange": 7, "minuteschange": 55 },
          { "component": "AddTime", "clockScript": { "ref": "Clock", "component": "CustomClockUI" } } ] } ] })");
    Frames(1);
    // The controller sets 7:55 and AddTime, which has no amount in the scene, adds its default of
    // ten minutes. The result is 8:05 only when the two run in that order.
    EXPECT_EQ(Get<Text>("Face").text, "08:05");
    EXPECT_TRUE(Logged(LogLevel::Info, "Time changed: 8:5"));
}

class HourTable : public ClockTest,
                  public ::testing::WithParamInterface<std::tuple<int, int, bool>> {
protected:
    // The shop starts inactive, so finding it active later proves that the activator fired. The
    // opener gets no hour in the scene and uses its default of 12.
    void Build(int hours, int minutes) {
        BuildClock(hours, minutes, R"({ "name": "Shop", "active": false },
            { "name": "Opener", "components": [ { "component": "TimeBasedActivator", "clockScript": { "ref": "Clock", "component": "CustomClockUI" },
              "targetObject": { "ref": "Shop" } } ] },)");
    }
};

// Noon: minutes are not looked at; 13:00 has to wait for the next day's noon.
TEST_P(HourTable, FiresOnTheFirstFrameOfItsHour) {
    auto [hours, minutes, fires] = GetParam();
    Build(hours, minutes);
    Frames(1);
    // All three checks follow the same flag: the object, the activator's own state and the log
    // line have to agree, for the rows that fire and for those that do not.
    EXPECT_EQ(Object("Shop").activeSelf(), fires);
    EXPECT_EQ(Get<TimeBasedActivator>("Opener").isActivated, fires);
    EXPECT_EQ(Logged(LogLevel::Info, "Object activated at hour: 12"), fires);
}

INSTANTIATE_TEST_SUITE_P(Noon, HourTable,
                         ::testing::Values(std::tuple{12, 40, true}, std::tuple{12, 0, true},
                                           std::tuple{13, 0, false}, std::tuple{11, 59, false}));

// This is a plain test that borrows the table's fixture for Build. It has no row of its own, so it
// must not call GetParam.
TEST_F(HourTable, FiresOnceAMinuteBeforeNoonHasPassed) {
    Build(11, 59);
    Frames(1);
    // Sixty-one seconds take the clock from 11:59 to 12:00, with a little time left for the
    // activator to see the new hour.
    RunFor(61);
    EXPECT_TRUE(Object("Shop").activeSelf());
    EXPECT_EQ(Infos().back(), "Object activated at hour: 12");
    // The shop is hidden by hand while the clock is still in hour 12. It has to stay hidden,
    // because isActivated keeps the activator from firing again in the same hour.
    Object("Shop").SetActive(false);
    RunFor(61);
    EXPECT_FALSE(Object("Shop").activeSelf());
}

TEST_F(ClockTest, AMidnightActivatorFiresWhenTheClockRollsOver) {
    BuildClock(23, 59, R"({ "name": "Shop", "active": false },
        { "name": "Opener", "components": [ { "component": "TimeBasedActivator", "clockScript": { "ref": "Clock", "component": "CustomClockUI" },
          "targetObject": { "ref": "Shop" }, "activationHour": 0 } ] },)");
    Frames(1);
    EXPECT_FALSE(Object("Shop").activeSelf());
    // As in the tick table, the next frame completes the minute and turns 23:59 into 00:00.
    Get<CustomClockUI>("Clock").elapsedTime = 59.99f;
    // The second frame makes the result independent of whether the activator or the clock is
    // updated first within a frame.
    Frames(2);
    EXPECT_TRUE(Object("Shop").activeSelf());
    EXPECT_TRUE(Logged(LogLevel::Info, "Object activated at hour: 0"));
}

TEST_F(ClockTest, TheStopwatchHidesItsTargetAndShowsItAfterTenMinutes) {
    LoadScene(R"({ "objects": [ { "name": "Ghost" },
        { "name": "Watch", "components": [ { "component": "Stopwatch", "targetObject": { "ref": "Ghost" } } ] },
        { "name": "Empty", "components": [ { "component": "Stopwatch" } ] } ] })");
    Frames(1);
    // The ghost is active in the scene, so it was the stopwatch that hid it at its start.
    EXPECT_FALSE(Object("Ghost").activeSelf());
    EXPECT_TRUE(Get<Stopwatch>("Watch").isTimerRunning);
    // Steps of half a second cover ten minutes in about 1200 frames. The run stops just short of
    // 600 seconds, and the next one goes just past it.
    RunFor(599, 0.5f);
    EXPECT_FALSE(Object("Ghost").activeSelf());
    // The second stopwatch has no target, but it does not complain until its time is up.
    EXPECT_TRUE(Warnings().empty());
    RunFor(2, 0.5f);
    EXPECT_TRUE(Object("Ghost").activeSelf());
    EXPECT_FALSE(Get<Stopwatch>("Watch").isTimerRunning);
    RunFor(100, 0.5f);
    // The single warning comes from the stopwatch without a target. After another 100 seconds it
    // has not been repeated, so a finished timer does nothing more.
    EXPECT_EQ(Warnings(), std::vector<std::string>{"Target object not assigned!"});
}

TEST_F(ClockTest, TheClockSectionListsClocksActivatorsAndStopwatches) {
    BuildClock(12, 3, R"({ "name": "Shop", "active": false },
        { "name": "Opener", "components": [ { "component": "TimeBasedActivator", "clockScript": { "ref": "Clock", "component": "CustomClockUI" },
          "targetObject": { "ref": "Shop" } } ] },
        { "name": "Watch", "components": [ { "component": "Stopwatch" } ] },)");
    // Thirty frames of 0.1 seconds make the 3 seconds expected below from both the clock and the
    // stopwatch. The small tolerance there covers the rounding of the added steps.
    Frames(30, 0.1f);
    nlohmann::json dump;
    world.Dump(dump);
    const nlohmann::json& clock = dump["clock"];
    ASSERT_EQ(clock["clocks"].size(), 1u);
    EXPECT_EQ(clock["clocks"][0]["path"], "Clock");
    EXPECT_EQ(clock["clocks"][0]["hours"], 12);
    EXPECT_EQ(clock["clocks"][0]["minutes"], 3);
    EXPECT_NEAR(clock["clocks"][0]["elapsedTime"].get<double>(), 3.0, 1e-3);
    EXPECT_EQ(clock["clocks"][0]["text"], "12:03");
    // The whole array is compared, so an added or renamed field in the dump fails here too. The
    // activator has fired because 12:03 lies in its default hour.
    EXPECT_EQ(
        clock["activators"],
        nlohmann::json::parse(R"([{ "path": "Opener", "activationHour": 12, "fired": true }])"));
    ASSERT_EQ(clock["stopwatches"].size(), 1u);
    // This stopwatch has no target object and still counts, so the dump lists it as running.
    EXPECT_EQ(clock["stopwatches"][0]["running"], true);
    EXPECT_NEAR(clock["stopwatches"][0]["timer"].get<double>(), 3.0, 1e-3);
}

TEST_F(ClockTest, AClockWithoutItsTextIsReportedByThePlatform) {
    LoadScene(
        R"({ "objects": [ { "name": "Clock", "components": [ { "component": "CustomClockUI" } ] } ] })");
    Frames(1);
    // The message names the component, its object, the method that was running and the unset
    // field, which is what a scene author needs to find the gap.
    EXPECT_TRUE(
        Logged(LogLevel::Error, "CustomClockUI on 'Clock' (Update): unset reference 'clockText'"));
}

}  // namespace
}  // namespace sg::test

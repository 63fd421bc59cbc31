// Three days of the story through the real program: each day's scenes show the variants of that
// day, the clock follows the school day and the time of day sets fog and sky.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/ProgramRun.h"

namespace {

using sg::test::ProgramRun;

// The lines of `kind` from the n-th opening (from 0) of `scene` up to the next scene line.
std::vector<std::string> InScene(const ProgramRun& run, const std::string& scene, int n,
                                 const std::string& kind) {
    std::vector<std::string> out;
    int seen = -1;
    bool inside = false;
    for (const sg::test::TranscriptLine& l : run.lines) {
        if (l.kind == "scene") {
            inside = l.text == scene && ++seen == n;
            continue;
        }
        if (inside && l.kind == kind) out.push_back(l.text);
    }
    return out;
}

class DaysPlaythroughTest : public sg::test::ProgramTest {
protected:
    // Plays on a fresh preference file (or on `prefsText`), with `extra` options.
    ProgramRun Play(std::vector<std::string> extra, const std::string& prefsText = "") const {
        std::filesystem::path prefs = FreshPrefs();
        if (!prefsText.empty()) std::ofstream(prefs) << prefsText;
        extra.insert(extra.begin(), {"--prefs", prefs.string()});
        return ProgramTest::Play(extra);
    }
    // The days script from launch.
    ProgramRun PlayScript(std::vector<std::string> extra = {}) const {
        extra.insert(extra.begin(),
                     {"--script", (sg::test::Content() / "scripts" / "days.script").string()});
        return Play(extra);
    }

    static void ExpectColor(const nlohmann::json& c, std::vector<double> expected) {
        ASSERT_TRUE(c.is_array());
        ASSERT_EQ(c.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(c[i].get<double>(), expected[i], 1e-4) << i;
    }
};

const std::vector<double> kDayFog = {0.85, 0.9, 1, 1};

TEST_F(DaysPlaythroughTest, EachOfThreeDaysShowsItsOwnHomeSchoolAndCity) {
    ProgramRun run = PlayScript();
    ASSERT_EQ(run.exitCode, 0);
    ExpectNoProblems(run);
    EXPECT_EQ(run.Texts("scene"),
              (std::vector<std::string>{"Splash", "Start", "LoadingScreen", "Home", "School",
                                        "City", "Home", "School", "City", "Clubbing", "City",
                                        "Home", "School", "City", "Home"}));

    // Home, morning after morning: calendar page, breakfast, the story of day 1 or a quiet
    // morning, and the diary until it has been read; the clock at 07:00 and "Day N".
    struct Morning {
        std::vector<std::string> gates;
        std::string day;
    } mornings[] = {
        {{"Calendar/Monday shown", "Kitchen/Pancakes shown", "MorningStory shown",
          "Desk/Diary shown"},
         "1"},
        {{"Calendar/Tuesday shown", "NightHouse shown", "Kitchen/Toast shown",
          "QuietMorning shown"},
         "2"},
        {{"Calendar/Wednesday shown", "Kitchen/Porridge shown", "QuietMorning shown"}, "3"},
        {{"Calendar/Thursday shown", "Kitchen/Eggs shown", "QuietMorning shown"}, "4"},
    };
    for (int day = 0; day < 4; ++day) {
        SCOPED_TRACE("morning of day " + std::to_string(day + 1));
        EXPECT_EQ(InScene(run, "Home", day, "gate"), mornings[day].gates);
        std::vector<std::string> texts = InScene(run, "Home", day, "text");
        EXPECT_NE(std::find(texts.begin(), texts.end(), "DayHud/DayNumber: " + mornings[day].day),
                  texts.end());
        EXPECT_NE(std::find(texts.begin(), texts.end(), "Clock/Face: 07:00"), texts.end());
    }
    // The morning story plays on day 1 only.
    EXPECT_FALSE(InScene(run, "Home", 0, "dialogue").empty());
    for (int day = 1; day < 4; ++day)
        EXPECT_TRUE(InScene(run, "Home", day, "dialogue").empty()) << day;

    // School: the lesson sets the clock (art ends an hour early), which the city then loads.
    const char* lessons[] = {"Classroom/Maths shown", "Classroom/Art shown",
                             "Classroom/Exam shown"};
    const char* afterSchool[] = {"Time changed: 12:0", "Time changed: 11:0", "Time changed: 12:0"};
    for (int day = 0; day < 3; ++day) {
        SCOPED_TRACE("school of day " + std::to_string(day + 1));
        EXPECT_EQ(InScene(run, "School", day, "gate"), std::vector<std::string>{lessons[day]});
        std::vector<std::string> infos = InScene(run, "School", day, "info");
        EXPECT_NE(std::find(infos.begin(), infos.end(), afterSchool[day]), infos.end());
        EXPECT_EQ(InScene(run, "School", day, "switch"),
                  (std::vector<std::string>{"Friend shown", "HallLights shown"}));
    }
    // City: the billboard of the day; the shop opens at noon, so not on day 2 (11:00).
    const char* posters[] = {"Billboard/ConcertPoster shown", "Billboard/FilmPoster shown",
                             "Billboard/CircusPoster shown"};
    int cityOfDay[] = {0, 1, 3};  // the second city of day 2 is the way back from the club
    bool shopOpens[] = {true, false, true};
    for (int day = 0; day < 3; ++day) {
        SCOPED_TRACE("city of day " + std::to_string(day + 1));
        EXPECT_EQ(InScene(run, "City", cityOfDay[day], "gate"),
                  std::vector<std::string>{posters[day]});
        std::vector<std::string> infos = InScene(run, "City", cityOfDay[day], "info");
        EXPECT_EQ(
            std::find(infos.begin(), infos.end(), "Object activated at hour: 12") != infos.end(),
            shopOpens[day]);
        // Evening at the bus stop (on day 2, after the club): six o'clock brings the dusk.
        int busStop = day == 1 ? 2 : cityOfDay[day];
        std::vector<std::string> evening = InScene(run, "City", busStop, "info");
        EXPECT_NE(std::find(evening.begin(), evening.end(), "Object activated at hour: 18"),
                  evening.end());
        EXPECT_EQ(InScene(run, "City", busStop, "ambience").back(), "sky turns to 'days_sky_dusk'");
    }
    // The club at night, on day 2: the band, and the mystery solved.
    EXPECT_EQ(InScene(run, "Clubbing", 0, "gate"), std::vector<std::string>{"Music/Band shown"});
    EXPECT_EQ(InScene(run, "Clubbing", 0, "ambience"),
              (std::vector<std::string>{"night fog", "night sky 'days_sky_night'"}));
    std::vector<std::string> club = InScene(run, "Clubbing", 0, "text");
    EXPECT_NE(std::find(club.begin(), club.end(), "Mystery/MysteryText: Mysteries solved 3 / 3"),
              club.end());
    EXPECT_EQ(InScene(run, "Clubbing", 0, "switch"),
              std::vector<std::string>{"Mystery/Stage shown"});

    // The morning of day 4.
    const nlohmann::json& d = run.dump;
    ASSERT_TRUE(d.is_object());
    EXPECT_EQ(d["scene"], "Home");
    EXPECT_EQ(d["prefs"]["int"]["Day"], 4);
    EXPECT_EQ(d["prefs"]["int"]["Diary"], 1);
    EXPECT_EQ(d["prefs"]["int"]["Time"], 0);
    EXPECT_EQ(d["clock"]["clocks"][0]["text"], "07:00");
    ExpectColor(d["render"]["fogColor"], kDayFog);
    EXPECT_EQ(d["render"]["skybox"], "days_sky_day");
    EXPECT_TRUE(run.ActiveInHierarchy("Kitchen/Eggs"));
    EXPECT_FALSE(run.ActiveInHierarchy("Kitchen/Pancakes"));
    EXPECT_TRUE(run.ActiveInHierarchy("Calendar/Thursday"));
    EXPECT_FALSE(run.ActiveInHierarchy("Calendar/Monday"));
    EXPECT_FALSE(run.ActiveInHierarchy("Desk/Diary"));
    EXPECT_FALSE(run.ActiveInHierarchy("MorningStory"));
}

struct Checkpoint {
    const char* name;
    double seconds;
    const char* scene;
    int day;
    const char* clock;
    std::vector<double> fog;
    std::vector<double> ambient;
    const char* sky;
    std::vector<const char*> shown;
    std::vector<const char*> hidden;
};

class DayCheckpoints : public DaysPlaythroughTest,
                       public ::testing::WithParamInterface<Checkpoint> {};

// The game stopped in the middle of each day: the Day key, the clock, the fog and the variants.
TEST_P(DayCheckpoints, TheDayKeyClockFogAndVariantsMatchTheDay) {
    const Checkpoint& c = GetParam();
    ProgramRun run = PlayScript({"--seconds", std::to_string(c.seconds)});
    ASSERT_EQ(run.exitCode, 0);
    const nlohmann::json& d = run.dump;
    ASSERT_TRUE(d.is_object());
    EXPECT_EQ(d["scene"], c.scene);
    EXPECT_EQ(d["prefs"]["int"]["Day"], c.day);
    EXPECT_EQ(d["clock"]["clocks"][0]["text"], c.clock);
    ExpectColor(d["render"]["fogColor"], c.fog);
    ExpectColor(d["render"]["ambientLight"], c.ambient);
    EXPECT_EQ(d["render"]["skybox"], c.sky);
    for (const char* path : c.shown) EXPECT_TRUE(run.ActiveInHierarchy(path)) << path;
    for (const char* path : c.hidden) EXPECT_FALSE(run.ActiveInHierarchy(path)) << path;
}

INSTANTIATE_TEST_SUITE_P(
    Days, DayCheckpoints,
    ::testing::Values(
        Checkpoint{"Day1InSchool",
                   55.2,
                   "School",
                   1,
                   "12:00",
                   kDayFog,
                   kDayFog,
                   "days_sky_day",
                   {"Classroom/Maths", "HallLights", "Friend"},
                   {"Classroom/Art", "Note2/Paper2"}},
        // At night the fog is black; the club's purple light follows the fog changer's.
        Checkpoint{"Day2InTheClub",
                   78,
                   "Clubbing",
                   2,
                   "11:00",
                   {0, 0, 0, 1},
                   {0.35, 0.15, 0.45, 1},
                   "days_sky_night",
                   {"Music/Band", "Mystery/Stage", "Mystery/OpenSign"},
                   {"Music/DJ", "Mystery/Curtain"}},
        Checkpoint{"Day3AtTheBusStop",
                   99.5,
                   "City",
                   3,
                   "18:00",
                   {0.9, 0.5, 0.35, 1},
                   kDayFog,
                   "days_sky_dusk",
                   {"Shop/ShopOpen", "Billboard/CircusPoster", "Dusk"},
                   {"Billboard/FilmPoster", "Square/Market"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DaysPlaythroughTest, OnSaturdaysTheMarketFillsTheSquare) {
    for (auto [day, market] : {std::pair{6, true}, std::pair{13, true}, std::pair{7, false}}) {
        SCOPED_TRACE(day);
        ProgramRun run = Play(
            {"--from", "City", "--seconds", "1"},
            R"({ "int": { "Day": )" + std::to_string(day) + R"( }, "float": {}, "string": {} })");
        ASSERT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.ActiveInHierarchy("Square/Market"), market);
        EXPECT_EQ(run.ActiveInHierarchy("Square/Traffic"), !market);
    }
}

}  // namespace

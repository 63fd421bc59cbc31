// Three days of the story through the real program: each day's scenes show the variants of that
// day, the clock follows the school day and the time of day sets fog and sky.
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

struct DayLine {
    double time = 0;
    std::string kind;
    std::string text;
};

struct DaysRun {
    int exitCode = -1;
    std::vector<DayLine> lines;
    nlohmann::json dump;

    // The lines of `kind` from the n-th opening (from 0) of `scene` up to the next scene line.
    std::vector<std::string> InScene(const std::string& scene, int n,
                                     const std::string& kind) const {
        std::vector<std::string> out;
        int seen = -1;
        bool inside = false;
        for (const DayLine& l : lines) {
            if (l.kind == "scene") {
                inside = l.text == scene && ++seen == n;
                continue;
            }
            if (inside && l.kind == kind) out.push_back(l.text);
        }
        return out;
    }
    std::vector<std::string> Texts(const std::string& kind) const {
        std::vector<std::string> out;
        for (const DayLine& l : lines)
            if (l.kind == kind) out.push_back(l.text);
        return out;
    }
    const nlohmann::json& ObjectAt(const std::string& path) const {
        for (const auto& o : dump["objects"])
            if (o["path"] == path) return o;
        static const nlohmann::json none;
        ADD_FAILURE() << "no object " << path;
        return none;
    }
    bool Active(const std::string& path) const {
        const nlohmann::json& o = ObjectAt(path);
        return o.is_object() && o["activeInHierarchy"].get<bool>();
    }
};

class DaysPlaythroughTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "sg-days-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        ASSERT_TRUE(fs::exists(SG_STORYGAME_EXE)) << SG_STORYGAME_EXE;
    }
    void TearDown() override {
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }

    // Plays the days script on a fresh preference file (or on `prefsText`), with `extra` options.
    DaysRun Play(const std::string& extra, const std::string& prefsText = "") {
        static int runs = 0;
        std::string tag = std::to_string(++runs);
        fs::path prefs = dir_ / ("prefs" + tag + ".json");
        if (!prefsText.empty()) std::ofstream(prefs) << prefsText;
        fs::path out = dir_ / ("transcript" + tag + ".txt");
        fs::path dump = dir_ / ("dump" + tag + ".json");
        fs::path content = fs::path(SG_SOURCE_DIR) / "game";
        std::string command = std::string("\"") + SG_STORYGAME_EXE + "\" play --content \"" +
                              content.string() + "\" --prefs \"" + prefs.string() +
                              "\" --dump-state \"" + dump.string() + "\" " + extra + " > \"" +
                              out.string() + "\" 2>&1";
        DaysRun run;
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
    DaysRun PlayScript(const std::string& extra = "") {
        return Play("--script \"" +
                    (fs::path(SG_SOURCE_DIR) / "game" / "scripts" / "days.script").string() +
                    "\" " + extra);
    }

    static void ExpectColor(const nlohmann::json& c, std::vector<double> expected) {
        ASSERT_TRUE(c.is_array());
        ASSERT_EQ(c.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(c[i].get<double>(), expected[i], 1e-4) << i;
    }

    fs::path dir_;
};

const std::vector<double> kDayFog = {0.85, 0.9, 1, 1};

TEST_F(DaysPlaythroughTest, EachOfThreeDaysShowsItsOwnHomeSchoolAndCity) {
    DaysRun run = PlayScript();
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.Texts("error").empty()) << run.Texts("error").front();
    EXPECT_TRUE(run.Texts("warning").empty()) << run.Texts("warning").front();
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
        {{"Calendar/Tuesday shown", "NightHouse shown", "Kitchen/Toast shown", "QuietMorning shown"}, "2"},
        {{"Calendar/Wednesday shown", "Kitchen/Porridge shown", "QuietMorning shown"}, "3"},
        {{"Calendar/Thursday shown", "Kitchen/Eggs shown", "QuietMorning shown"}, "4"},
    };
    for (int day = 0; day < 4; ++day) {
        SCOPED_TRACE("morning of day " + std::to_string(day + 1));
        EXPECT_EQ(run.InScene("Home", day, "gate"), mornings[day].gates);
        std::vector<std::string> texts = run.InScene("Home", day, "text");
        EXPECT_NE(std::find(texts.begin(), texts.end(), "DayHud/DayNumber: " + mornings[day].day),
                  texts.end());
        EXPECT_NE(std::find(texts.begin(), texts.end(), "Clock/Face: 07:00"), texts.end());
    }
    // The morning story plays on day 1 only.
    EXPECT_FALSE(run.InScene("Home", 0, "dialogue").empty());
    for (int day = 1; day < 4; ++day)
        EXPECT_TRUE(run.InScene("Home", day, "dialogue").empty()) << day;

    // School: the lesson sets the clock (art ends an hour early), which the city then loads.
    const char* lessons[] = {"Classroom/Maths shown", "Classroom/Art shown",
                             "Classroom/Exam shown"};
    const char* afterSchool[] = {"Time changed: 12:0", "Time changed: 11:0", "Time changed: 12:0"};
    for (int day = 0; day < 3; ++day) {
        SCOPED_TRACE("school of day " + std::to_string(day + 1));
        EXPECT_EQ(run.InScene("School", day, "gate"), std::vector<std::string>{lessons[day]});
        std::vector<std::string> infos = run.InScene("School", day, "info");
        EXPECT_NE(std::find(infos.begin(), infos.end(), afterSchool[day]), infos.end());
        EXPECT_EQ(run.InScene("School", day, "switch"),
                  (std::vector<std::string>{"Friend shown", "HallLights shown"}));
    }
    // City: the billboard of the day; the shop opens at noon, so not on day 2 (11:00).
    const char* posters[] = {"Billboard/ConcertPoster shown", "Billboard/FilmPoster shown",
                             "Billboard/CircusPoster shown"};
    int cityOfDay[] = {0, 1, 3};  // the second city of day 2 is the way back from the club
    bool shopOpens[] = {true, false, true};
    for (int day = 0; day < 3; ++day) {
        SCOPED_TRACE("city of day " + std::to_string(day + 1));
        EXPECT_EQ(run.InScene("City", cityOfDay[day], "gate"),
                  std::vector<std::string>{posters[day]});
        std::vector<std::string> infos = run.InScene("City", cityOfDay[day], "info");
        EXPECT_EQ(
            std::find(infos.begin(), infos.end(), "Object activated at hour: 12") != infos.end(),
            shopOpens[day]);
        // Evening at the bus stop (on day 2, after the club): six o'clock brings the dusk.
        int busStop = day == 1 ? 2 : cityOfDay[day];
        std::vector<std::string> evening = run.InScene("City", busStop, "info");
        EXPECT_NE(std::find(evening.begin(), evening.end(), "Object activated at hour: 18"),
                  evening.end());
        EXPECT_EQ(run.InScene("City", busStop, "ambience").back(), "sky turns to 'days_sky_dusk'");
    }
    // The club at night, on day 2: the band, and the mystery solved.
    EXPECT_EQ(run.InScene("Clubbing", 0, "gate"), std::vector<std::string>{"Music/Band shown"});
    EXPECT_EQ(run.InScene("Clubbing", 0, "ambience"),
              (std::vector<std::string>{"night fog", "night sky 'days_sky_night'"}));
    std::vector<std::string> club = run.InScene("Clubbing", 0, "text");
    EXPECT_NE(std::find(club.begin(), club.end(), "Mystery/MysteryText: Mysteries solved 3 / 3"),
              club.end());
    EXPECT_EQ(run.InScene("Clubbing", 0, "switch"),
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
    EXPECT_TRUE(run.Active("Kitchen/Eggs"));
    EXPECT_FALSE(run.Active("Kitchen/Pancakes"));
    EXPECT_TRUE(run.Active("Calendar/Thursday"));
    EXPECT_FALSE(run.Active("Calendar/Monday"));
    EXPECT_FALSE(run.Active("Desk/Diary"));
    EXPECT_FALSE(run.Active("MorningStory"));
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
    DaysRun run = PlayScript("--seconds " + std::to_string(c.seconds));
    ASSERT_EQ(run.exitCode, 0);
    const nlohmann::json& d = run.dump;
    ASSERT_TRUE(d.is_object());
    EXPECT_EQ(d["scene"], c.scene);
    EXPECT_EQ(d["prefs"]["int"]["Day"], c.day);
    EXPECT_EQ(d["clock"]["clocks"][0]["text"], c.clock);
    ExpectColor(d["render"]["fogColor"], c.fog);
    ExpectColor(d["render"]["ambientLight"], c.ambient);
    EXPECT_EQ(d["render"]["skybox"], c.sky);
    for (const char* path : c.shown) EXPECT_TRUE(run.Active(path)) << path;
    for (const char* path : c.hidden) EXPECT_FALSE(run.Active(path)) << path;
}

INSTANTIATE_TEST_SUITE_P(
    Days, DayCheckpoints,
    ::testing::Values(
        Checkpoint{"Day1InSchool",
                   54.5,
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
                   100,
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
        DaysRun run =
            Play("--from City --seconds 1", R"({ "int": { "Day": )" + std::to_string(day) +
                                                R"( }, "float": {}, "string": {} })");
        ASSERT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.Active("Square/Market"), market);
        EXPECT_EQ(run.Active("Square/Traffic"), !market);
    }
}

}  // namespace

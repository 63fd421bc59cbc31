// The ghost encounter in the alley at night, played through the real program from its script:
// the keys the player earns, the forms, the thug frozen and released, the night house's lights;
// then a second visit on the same preference file, where Velmira is gone.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/ProgramRun.h"

namespace {

using sg::test::ProgramRun;
using sg::test::TranscriptLine;

nlohmann::json LightAt(const ProgramRun& run, const std::string& path) {
    for (const auto& l : run.dump["lights"])
        if (l["path"] == path) return l;
    return nullptr;
}

class HorrorPlaythroughTest : public sg::test::ProgramTest {
protected:
    // From the Event scene, every run on the same preference file.
    ProgramRun Play(std::vector<std::string> options) const {
        options.insert(options.begin(),
                       {"--from", "Event", "--prefs", (Dir() / "prefs.json").string()});
        return ProgramTest::Play(options);
    }
};

TEST_F(HorrorPlaythroughTest,
       TheGhostEncounterPaysOutFreesTheThugAfter55SecondsAndHidesVelmiraNextTime) {
    ProgramRun night =
        Play({"--script", (sg::test::Content() / "scripts" / "horror.script").string()});
    ASSERT_EQ(night.exitCode, 0);
    ExpectNoProblems(night);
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
    const TranscriptLine* beat = night.First("horror", "Thug patrols");
    const TranscriptLine* frozen = night.First("horror", "Thug stands still");
    const TranscriptLine* again = night.First("horror", "Thug walks its patrol again");
    const TranscriptLine* chase = night.First("horror", "Thug gives chase");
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
        EXPECT_TRUE(night.First("horror", line)) << line;
    int summons = 0;
    for (const std::string& t : night.Texts("horror"))
        summons += t.rfind("Shrine summons Wraith at (", 0) == 0;
    EXPECT_EQ(summons, 1);

    // The night house: the hall light flickers within its bounds, the candles glow with their
    // flame, the upper floor stays culled (the camera is on the ground floor), the fog closed in.
    nlohmann::json hall = LightAt(night, "NightHouse/Downstairs/HallLight");
    ASSERT_TRUE(hall.is_object());
    EXPECT_EQ(hall["enabled"], true);
    EXPECT_GE(hall["intensity"].get<float>(), 0.3f);
    EXPECT_LE(hall["intensity"].get<float>(), 0.9f);
    EXPECT_EQ(LightAt(night, "NightHouse/Upstairs/LandingLight")["enabled"], false);
    const auto& flame = night.dump["lightEffects"]["flames"][0];
    EXPECT_EQ(flame["path"], "NightHouse/Downstairs/Candles/CandleFlame");
    ASSERT_EQ(flame["emissive"].size(), 2u);
    float wax = flame["emissive"][0]["emissionColor"][0].get<float>();
    EXPECT_GT(wax, 0.5f);
    EXPECT_EQ(flame["emissive"][1]["emissionColor"], flame["emissive"][0]["emissionColor"])
        << "every mesh glows in the first one's colour";
    EXPECT_EQ(night.dump["render"]["fogEndDistance"], 8.0f);

    // Back in the alley another night: Velmira's death is remembered.
    ProgramRun later = Play({"--seconds", "1"});
    ASSERT_EQ(later.exitCode, 0);
    EXPECT_EQ(later.Object("Velmira")["activeSelf"], false);
    EXPECT_EQ(later.dump["prefs"]["int"]["Exp"], 1);
}

}  // namespace

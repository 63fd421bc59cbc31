// The park played through the real program from its own scene: the options screen, the loose
// board, the karaoke machine's bars (moving with a tone, still after a pause), the ghost train,
// and the way out to the city and back in, where the camera now draws as far as "High" says.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/ProgramRun.h"

namespace {

using sg::test::ProgramRun;

// The heights of the karaoke screen's bars, in bar order.
std::vector<float> Bars(const ProgramRun& run) {
    std::vector<float> out;
    for (const nlohmann::json& u : run.dump.at("ui"))
        if (u.at("type") == "RectTransform" &&
            u.at("path").get<std::string>().rfind("Karaoke/Screen/Bar", 0) == 0)
            out.push_back(u.at("sizeDelta")[1].get<float>());
    return out;
}

class ParkPlaythroughTest : public sg::test::ProgramTest {
protected:
    // Plays the park script on a fresh preference file; `limit` stops it early ("--frames 540").
    ProgramRun Play(std::vector<std::string> limit = {}) const {
        limit.insert(limit.begin(), {"--from", "Park", "--prefs", FreshPrefs().string(), "--script",
                                     (sg::test::Content() / "scripts" / "park.script").string()});
        return ProgramTest::Play(limit);
    }
};

// Yaw in degrees (0..360) of a look from `from` to `to` on the ground plane.
double YawTowards(const nlohmann::json& from, const nlohmann::json& to) {
    double dx = to[0].get<double>() - from[0].get<double>();
    double dz = to[2].get<double>() - from[2].get<double>();
    double yaw = std::atan2(dx, dz) * 180.0 / 3.14159265358979323846;
    return yaw < 0 ? yaw + 360 : yaw;
}

TEST_F(ParkPlaythroughTest, OptionsBoardKaraokeAndRideThenOutToTheCityAndBackAtHighQuality) {
    ProgramRun run = Play();
    ASSERT_EQ(run.exitCode, 0);
    ExpectNoProblems(run);
    EXPECT_EQ(run.Texts("scene"), (std::vector<std::string>{"Park", "City", "Park"}));

    // High, then Apply: stored 4, platform index 4, before the walk out of the park.
    int applied = run.Find("info", "Quality Level set to: VeryHigh");
    ASSERT_GE(applied, 0);
    EXPECT_LT(applied, run.Find("scene", "City"));
    EXPECT_EQ(run.dump["render"]["qualityLevel"], 4);
    EXPECT_EQ(run.dump["prefs"]["int"]["QualityLevel"], 4);
    EXPECT_FLOAT_EQ(run.dump["prefs"]["float"]["musicValue"].get<float>(), 0.6f);
    // The park opened again after the city: its camera read the stored value.
    bool found = false;
    for (const nlohmann::json& c : run.dump["cameras"])
        if (c["path"] == "Main Camera") {
            found = true;
            EXPECT_EQ(c["farClipPlane"], 60.0);
        }
    EXPECT_TRUE(found);

    // The loose board: once, although the way back crosses it again.
    EXPECT_EQ(run.Count("animation", "BandstandSteps/LooseBoard plays park_board_sag"), 1);
    EXPECT_EQ(run.Count("sound", "park_creak at (0.00, 0.00, 4.00)"), 1);
    // The ghost train: the ride car's rig, by its name, sets off the whisper in the arch.
    int ride = run.Find("trigger", "_FPSPlayer entered WhisperArch");
    ASSERT_GE(ride, 0);
    EXPECT_EQ(run.lines.at(static_cast<size_t>(ride) + 1).text,
              "park_whisper at (20.00, 1.00, 8.00)");
    EXPECT_EQ(run.Count("sound", "park_whisper at (20.00, 1.00, 8.00)"), 1);
    // The karaoke screen listened from the stage until the pause; the ticket came and went.
    int stage = run.Find("trigger", "GameController/Player entered Karaoke/Stage");
    ASSERT_GT(stage, 0);
    EXPECT_EQ(run.lines.at(static_cast<size_t>(stage) + 1).text,
              "Karaoke/Screen listens to Microphone");
    EXPECT_EQ(run.Texts("microphone"),
              (std::vector<std::string>{"Karaoke/Screen listens to Microphone",
                                        "Karaoke/Screen stops listening"}));
    EXPECT_EQ(
        run.Texts("motion"),
        (std::vector<std::string>{"Ticket placed at TicketCounter/TicketMarker", "Ticket hidden"}));
}

TEST_F(ParkPlaythroughTest, TheFirstCameraDrawsToFortyAndTheOptionsOnlyApplyWhereTheyAreApplied) {
    ProgramRun early = Play({"--seconds", "1.8"});  // High pressed, not yet applied
    ASSERT_EQ(early.exitCode, 0);
    EXPECT_EQ(early.dump["prefs"]["int"]["QualityLevel"], 4);
    EXPECT_EQ(early.dump["render"]["qualityLevel"], 2) << "the platform's default until Apply";
    ProgramRun applied = Play({"--seconds", "5"});
    ASSERT_EQ(applied.exitCode, 0);
    EXPECT_EQ(applied.dump["render"]["qualityLevel"], 4);
    for (const nlohmann::json& c : applied.dump["cameras"])
        if (c["path"] == "Main Camera") {
            EXPECT_EQ(c["farClipPlane"], 40.0)
                << "a fresh install draws to 40 until the next scene";
        }
}

TEST_F(ParkPlaythroughTest,
       TheKaraokeBarsMoveWithTheToneAndStayStillOnceThePauseHasEndedTheCapture) {
    // Frames 540 and 541 are a frame apart on the stage (9 s): 440 Hz moves on by a third of a
    // cycle per frame, so the windows differ.
    ProgramRun a = Play({"--frames", "540"});
    ProgramRun b = Play({"--frames", "541"});
    ASSERT_EQ(a.exitCode, 0);
    ASSERT_EQ(b.exitCode, 0);
    EXPECT_EQ(a.dump["audio"]["microphone"]["capture"], "capturing");
    std::vector<float> first = Bars(a), second = Bars(b);
    ASSERT_EQ(first.size(), 32u);
    EXPECT_NE(first, second);
    EXPECT_GT(*std::max_element(first.begin(), first.end()), 100.0f);
    for (float h : first) {
        EXPECT_GE(h, 0.0f);
        EXPECT_LE(h, 500.0f);
    }
    // Paused at 11 s and resumed at 12 s: ended, and not started again.
    ProgramRun paused = Play({"--seconds", "11.5"});
    ProgramRun resumed = Play({"--seconds", "14"});
    for (const ProgramRun* r : {&paused, &resumed}) {
        ASSERT_EQ(r->exitCode, 0);
        EXPECT_EQ(r->dump["audio"]["microphone"]["capture"], "ended");
        EXPECT_EQ(r->dump["audio"]["microphone"]["recording"], false);
    }
    EXPECT_EQ(Bars(paused), Bars(resumed)) << "the bars no longer follow the tone";
    ASSERT_EQ(Bars(paused).size(), 32u);
}

TEST_F(ParkPlaythroughTest, TheRideFlashesTheTicketAndTheParkFolkFaceThePlayer) {
    // The ride gate is entered at about 15.5 s of game time; the pause stopped game time for 1 s.
    ProgramRun run = Play({"--seconds", "17"});
    ASSERT_EQ(run.exitCode, 0);
    const nlohmann::json& ticket = run.Object("Ticket");
    EXPECT_EQ(ticket["activeSelf"], true);
    EXPECT_NEAR(ticket["position"][0].get<double>(), 8, 1e-3);
    EXPECT_NEAR(ticket["position"][1].get<double>(), 1.2, 1e-3);
    EXPECT_NEAR(ticket["position"][2].get<double>(), 11, 1e-3);
    EXPECT_NEAR(ticket["rotation"][1].get<double>(), 30, 1e-2);
    EXPECT_EQ(run.Object("_FPSPlayer")["activeSelf"], true);

    const nlohmann::json& player = run.Object("GameController/Player")["position"];
    const nlohmann::json& vendor = run.Object("Vendor");
    EXPECT_NEAR(vendor["rotation"][1].get<double>(), YawTowards(vendor["position"], player), 3.0);
    EXPECT_NEAR(vendor["rotation"][0].get<double>(), 0, 1e-3);
    // The busker turns gradually but has had long enough; justY keeps it upright.
    const nlohmann::json& busker = run.Object("Busker");
    EXPECT_NEAR(busker["rotation"][1].get<double>(), YawTowards(busker["position"], player), 10.0);
    EXPECT_NEAR(busker["rotation"][0].get<double>(), 0, 1e-3);
    // The weather vane has swung round to the camera's heading (0°).
    double vane = run.Object("WeatherVane")["rotation"][1].get<double>();
    EXPECT_LT(std::min(vane, 360 - vane), 1.0);
    // The sign has turned 1.5° every frame, paused or not (its first frame included).
    double sign = run.Object("ParkSign")["rotation"][1].get<double>();
    EXPECT_NEAR(std::fmod(1.5 * run.dump["frame"].get<double>(), 360.0), sign, 1.6);

    ProgramRun later = Play({"--seconds", "18.5"});
    EXPECT_EQ(later.Object("Ticket")["activeSelf"], false) << "shown for 1.5 s only";
}

}  // namespace

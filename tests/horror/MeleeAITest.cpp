// The story's controls of a melee enemy: freezing it, sending it back on patrol, setting it
// chasing.
#include <nlohmann/json.hpp>

#include "horror/HorrorTest.h"
#include "horror/MeleeAI.h"
#include "platform/packages/NavAgent.h"

namespace sg::test {
namespace {

// Drives one patrolling enemy through operations called by name and checks its state, its agent's
// stop flag, its position and its count of pending resumes. The fixture builds a fresh scene for
// each test and runs two frames, so the enemy is already walking when a test begins. State and
// stop flag are separate: an enemy can be in Patrol and still stand where it is. Timed checks sit
// just before and just after a deadline measured from a saved start time.
class MeleeAITest : public HorrorTest {
protected:
    void SetUp() override {
        LoadScene(R"({ "objects": [
            { "name": "Player", "tag": "Player", "position": [0, 0, -40] },
            { "name": "A", "position": [10, 0, 0] }, { "name": "B", "position": [-10, 0, 0] },
            { "name": "Brute", "components": [ { "component": "NavAgent" },
                { "component": "MeleeAI", "state": "Patrol", "waypoints": [ { "ref": "A" }, { "ref": "B" } ] } ] } ] })");
        Frames(2);
    }
    MeleeAI& ai() { return Get<MeleeAI>("Brute"); }
    bool stopped() { return ai().agent()->isStopped; }
    // Returns a copy, so a saved result stays a snapshot to compare later positions with.
    Vector3 at() { return Object("Brute").transform().position(); }
    void Op(const char* op) { Call("Brute", "MeleeAI", op); }
    // Seconds of game time since the scene started.
    void RunUntil(double t) { RunFor(static_cast<float>(t - Time::timeAsDouble())); }
};

TEST_F(MeleeAITest, DiamStopsTheEnemyAtOnceAndPutsItBackOnPatrol55SecondsLater) {
    // Without movement beforehand, the later checks that the enemy stands still would prove
    // nothing.
    ASSERT_GT(at().x, 0.0f) << "walking its patrol";
    double t0 = Time::timeAsDouble();
    Op("Diam");
    EXPECT_EQ(ai().state, MeleeAIState::Idle);
    EXPECT_TRUE(stopped());
    EXPECT_EQ(ai().pendingResumes(), 1);
    Vector3 where = at();
    RunUntil(t0 + 54.9);
    EXPECT_EQ(at(), where);
    EXPECT_TRUE(stopped());
    RunUntil(t0 + 55.1);
    EXPECT_EQ(ai().state, MeleeAIState::Patrol);
    EXPECT_FALSE(stopped());
    EXPECT_EQ(ai().pendingResumes(), 0);
    RunFor(0.5f);
    EXPECT_NE(at(), where);
}

TEST_F(MeleeAITest, DiamsajaHoldsTheEnemyUntilJalanAndJalanterusAloneDoesNotMoveIt) {
    Op("Diamsaja");
    EXPECT_EQ(ai().pendingResumes(), 0);
    Vector3 where = at();
    // Longer than the 55 s after which a Diam would resume, so a wait queued by mistake would show
    // up here.
    RunFor(60);
    EXPECT_EQ(ai().state, MeleeAIState::Idle);
    EXPECT_EQ(at(), where);

    Op("Jalanterus");
    EXPECT_EQ(ai().state, MeleeAIState::Patrol);
    EXPECT_TRUE(stopped());
    RunFor(1);
    EXPECT_EQ(at(), where) << "the stop flag is still set";

    Op("Jalan");
    EXPECT_FALSE(stopped());
    RunFor(1);
    EXPECT_NE(at(), where);
}

TEST_F(MeleeAITest, EachDiamResumesOnItsOwnAndDiamsajaBetweenCancelsNeither) {
    // Timeline from t0: Diam at 0 s resumes at 55 s, and Diam at 10 s resumes at 65 s. The
    // Diamsaja at 5 s removes neither.
    double t0 = Time::timeAsDouble();
    Op("Diam");
    RunUntil(t0 + 5);
    Op("Diamsaja");
    RunUntil(t0 + 10);
    Op("Diam");
    EXPECT_EQ(ai().pendingResumes(), 2);
    RunUntil(t0 + 55.1);
    EXPECT_FALSE(stopped()) << "the first resume";
    EXPECT_EQ(ai().state, MeleeAIState::Patrol);
    // Stops the enemy again after the first resume; otherwise it would already be walking and the
    // second resume would change nothing visible.
    Op("Diamsaja");
    RunUntil(t0 + 64.9);
    EXPECT_TRUE(stopped());
    RunUntil(t0 + 65.1);
    EXPECT_FALSE(stopped()) << "the second resume, 55 s after the second Diam";
    EXPECT_EQ(ai().state, MeleeAIState::Patrol);
    EXPECT_EQ(ai().pendingResumes(), 0);
}

TEST_F(MeleeAITest, AggroAndJalanterusChangeTheStateOnly) {
    struct Case {
        const char* op;
        MeleeAIState state;
    };
    for (const Case& c :
         {Case{"Aggro", MeleeAIState::Chase}, Case{"Jalanterus", MeleeAIState::Patrol}}) {
        for (bool held : {true, false}) {
            // Sets the stop flag to a known value first, so each operation is tried with the flag
            // set and with it clear and must leave it as it was.
            Op(held ? "Diamsaja" : "Jalan");
            Op(c.op);
            EXPECT_EQ(ai().state, c.state) << c.op;
            EXPECT_EQ(stopped(), held) << c.op;
        }
    }
    // Chasing, the enemy closes on the player.
    float before = (Object("Player").transform().position() - at()).magnitude();
    RunFor(1);
    Op("Aggro");
    RunFor(1);
    EXPECT_LT((Object("Player").transform().position() - at()).magnitude(), before);
}

TEST_F(MeleeAITest, TheDumpShowsStateStopFlagAndPendingResumesWhichEndWithTheObject) {
    Op("Diam");
    // Jalanlagi queues a resume of its own without moving the enemy yet, which makes the dumped
    // count 2.
    Op("Jalanlagi");
    nlohmann::json d;
    world.Dump(d);
    ASSERT_EQ(d.at("presences").at("enemies").size(), 1u);
    EXPECT_EQ(d["presences"]["enemies"][0],
              (nlohmann::json{
                  {"path", "Brute"}, {"state", "idle"}, {"stopped", true}, {"pendingResumes", 2}}));
    Object("Brute").SetActive(false);
    EXPECT_EQ(ai().pendingResumes(), 0) << "deactivation ends the waits";
    Object("Brute").SetActive(true);
    RunFor(60);
    EXPECT_TRUE(stopped()) << "nothing resumes it";
}

}  // namespace
}  // namespace sg::test

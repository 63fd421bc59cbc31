// The melee AI controller: patrol, chase, stop, and a missing agent.
#include <string>

#include "PackagesFixture.h"
#include "platform/log/Log.h"
#include "platform/packages/MeleeAIController.h"
#include "platform/packages/NavAgent.h"

namespace sg {
namespace {

class MeleeAITest : public PackagesTest {
protected:
    // The pieces are spliced into JSON text, so their commas matter: aiFields and extra begin with
    // one, and agent ends with one because it stands before the controller. An empty agent leaves
    // the NavAgent off the enemy.
    void Open(const std::string& aiFields, const std::string& extra = "",
              const std::string& agent = R"({ "component": "NavAgent" },)") {
        std::string scene = R"({ "objects": [
            { "name": "W1", "position": [4, 0, 0] },
            { "name": "W2", "position": [4, 0, 4] },
            { "name": "Enemy", "components": [)" +
                            agent + R"(
                { "component": "MeleeAIController", "waypoints": [{ "ref": "W1" }, { "ref": "W2" }] )" +
                            aiFields + R"( }] })" + extra + "]}";
        // The ASSERT macros need a function returning void, so Open hands its results over through
        // the enemy and ai fields.
        ASSERT_TRUE(world.scenes().OpenFromText(scene, "Patrol"));
        enemy = GameObject::Find("Enemy");
        ASSERT_NE(enemy, nullptr);
        ai = enemy->GetComponent<MeleeAIController>();
    }
    Vector3 Pos() const { return enemy->transform().position(); }

    GameObject* enemy = nullptr;
    MeleeAIController* ai = nullptr;
};

TEST_F(MeleeAITest, PatrolWalksTheWaypointsInTurnAtPatrolSpeed) {
    Open(R"(, "state": "Patrol")");
    // The enemy starts at the origin and W1 is 4 m along x, so 2 s at 1.5 m/s bring it to x = 3,
    // still on the first leg.
    Seconds(2);
    EXPECT_NEAR(Pos().x, 3.0f, 0.1f);  // 1.5 m/s
    // At 2.8 s it could have walked 4.2 m, more than the 3.9 m at which W1 counts as reached, so
    // the index has moved from 0 to 1.
    Seconds(0.8f);
    EXPECT_EQ(ai->currentWaypoint(), 1);
    EXPECT_NEAR(Pos().x, 4.0f, 0.12f);  // a waypoint counts as reached 0.1 m before it
    Seconds(2.8f);                      // W2 reached at 5.33 s, then back toward W1
    // After the last waypoint the index wraps from 1 back to 0.
    EXPECT_EQ(ai->currentWaypoint(), 0);
    EXPECT_NEAR(Pos().x, 4.0f, 0.12f);
    EXPECT_GT(Pos().z, 3.3f);
    EXPECT_LT(Pos().z, 4.0f);
    EXPECT_EQ(ai->state, MeleeAIState::Patrol);
}

TEST_F(MeleeAITest, ChasesATargetWithinDetectionRangeUpToAttackDistance) {
    struct Case {
        const char* label;
        const char* fields;
        const char* other;
        bool chases;
    };
    // The first case finds its target by the Player tag, the second by the target field on an
    // untagged object, and the third puts a tagged player out of range.
    const Case cases[] = {
        {"player tag at 5 m", "",
         R"(, { "name": "Hero", "tag": "Player", "position": [0, 0, -5] })", true},
        {"target field at 5 m", R"(, "target": { "ref": "Dummy" })",
         R"(, { "name": "Dummy", "position": [0, 0, -5] })", true},
        {"player at 10 m", "", R"(, { "name": "Hero", "tag": "Player", "position": [0, 0, -10] })",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Open(c.fields, c.other);
        // One frame is enough for the controller to look for a target and change state.
        Frames(1);
        EXPECT_EQ(ai->state, c.chases ? MeleeAIState::Chase : MeleeAIState::Idle);
        Seconds(2);
        if (c.chases) {
            // The target is at z = -5 and the enemy comes from z = 0, so it halts attackDistance
            // short of it, on the side nearer the origin.
            EXPECT_NEAR(Pos().z, -5 + ai->attackDistance, 0.05f);
            EXPECT_NEAR(Pos().x, 0, 0.01f);
            EXPECT_TRUE(ai->inAttackRange());
            EXPECT_LT(enemy->transform().forward().z, -0.9f) << "faces the target";
        } else {
            // An idle enemy must not drift at all, so this compares exactly, without a tolerance.
            EXPECT_EQ(Pos(), Vector3::zero);
        }
    }
}

TEST_F(MeleeAITest, ChaseFollowsAMovingTargetAtChaseSpeed) {
    // Dummy has no Player tag and is not set as target, so the explicit Chase call is what starts
    // the pursuit.
    Open("", R"(, { "name": "Dummy", "position": [20, 0, 0] })");
    GameObject* dummy = GameObject::Find("Dummy");
    ai->Chase(dummy->transform());
    Seconds(1);
    EXPECT_NEAR(Pos().x, 3.5f, 0.1f);
    // The enemy is at about x = 3.5 after one second at 3.5 m/s, so this puts the target straight
    // ahead along z. In the next second z grows by 3.5 while x stays; an enemy still heading for
    // the old place would have gone on along x.
    dummy->transform().SetPosition(Vector3(3.5f, 0, 10));
    Seconds(1);
    EXPECT_NEAR(Pos().x, 3.5f, 0.1f);
    EXPECT_NEAR(Pos().z, 3.5f, 0.1f);
}

TEST_F(MeleeAITest, StopHoldsTheEnemyInPlaceUntilResume) {
    struct Case {
        const char* label;
        void (*halt)(MeleeAIController&);
        void (*release)(MeleeAIController&);
    };
    const Case cases[] = {
        {"Stop and Resume", [](MeleeAIController& m) { m.Stop(); },
         [](MeleeAIController& m) { m.Resume(); }},
        {"canMove", [](MeleeAIController& m) { m.canMove = false; },
         [](MeleeAIController& m) { m.canMove = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Open(R"(, "state": "Patrol")");
        Seconds(1);
        c.halt(*ai);
        // Taken before another frame runs, so even one step of sliding after the halt breaks the
        // exact comparison below.
        Vector3 held = Pos();
        Seconds(1);
        EXPECT_EQ(Pos(), held);
        EXPECT_EQ(ai->state, MeleeAIState::Patrol);
        c.release(*ai);
        Seconds(1);
        // A second of patrol covers 1.5 m; the 1 m bound leaves room for starting up again.
        EXPECT_GT(Pos().x, held.x + 1.0f);
    }
}

TEST_F(MeleeAITest, StoppedEnemyKeepsItsStateWhenThePlayerComesNear) {
    Open(R"(, "state": "Idle")",
         R"(, { "name": "Hero", "tag": "Player", "position": [30, 0, 0] })");
    // The stop comes before the player is moved from 30 m to 2 m, so detection itself has to be
    // held back, not just walking. One frame after Resume the same player triggers the chase.
    ai->Stop();
    GameObject::Find("Hero")->transform().SetPosition(Vector3(2, 0, 0));
    Seconds(1);
    EXPECT_EQ(ai->state, MeleeAIState::Idle);
    EXPECT_EQ(Pos(), Vector3::zero);
    ai->Resume();
    Frames(1);
    EXPECT_EQ(ai->state, MeleeAIState::Chase);
}

TEST_F(MeleeAITest, WithoutNavAgentItWarnsAndStaysIdle) {
    ScopedLogCapture log;
    // The empty third argument removes the NavAgent. The scene asks for Patrol, yet the controller
    // has to fall back to Idle.
    Open(R"(, "state": "Patrol")", "", "");
    Seconds(1);
    EXPECT_EQ(ai->state, MeleeAIState::Idle);
    EXPECT_EQ(Pos(), Vector3::zero);
    // Both calls must cope with the absent agent. The exact list below also shows that the warning
    // came once and not on each of the 60 frames.
    ai->Stop();
    ai->Resume();
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              std::vector<std::string>{
                  "MeleeAIController on 'Enemy' has no NavAgent on its object; it stays idle"});
}

TEST_F(MeleeAITest, AgentStopsShortOfItsDestinationByStoppingDistance) {
    Open("");
    NavAgent* agent = enemy->GetComponent<NavAgent>();
    // Switched off so that the controller cannot replace the destination the test gives the agent.
    ai->SetEnabled(false);
    agent->stoppingDistance = 1;
    agent->SetDestination(Vector3(0, 5, 6));
    // Height is left out of the distance: from the origin to (0, 5, 6) is about 7.8 m in a
    // straight line but 6 m on the ground.
    EXPECT_NEAR(agent->remainingDistance(), 6, 1e-4f);
    Seconds(3);
    // It halts at 6 - 1 = 5, with the stopping distance still counted as remaining.
    EXPECT_NEAR(Pos().z, 5, 1e-3f);
    EXPECT_EQ(Pos().y, 0) << "walks on the ground plane";
    EXPECT_NEAR(agent->remainingDistance(), 1, 1e-3f);
    agent->ResetPath();
    EXPECT_FALSE(agent->hasPath());
    // Without a path the distance reads 0, not the 1 m that was left.
    EXPECT_EQ(agent->remainingDistance(), 0);
}

}  // namespace
}  // namespace sg

// The combat player: camera-relative walking, combo timing, the lunge, lock-on, flinch and the
// states that hold it still.
#include "CombatWorld.h"
#include "combat/BulletStatus.h"
#include "combat/PlayerController.h"
#include "combat/Status.h"
#include "events/EventActivator.h"

namespace sg::test {
namespace {

// The object an attack spawns. Its damage of 7 is added to the hero's attack of 3 from Build,
// which gives the total of 10 checked below.
const char* kSlash = R"({ "slash": { "name": "Slash", "components": [
    { "component": "Rigidbody", "useGravity": false }, { "component": "SphereCollider", "radius": 0.5 },
    { "component": "BulletStatus", "damage": 7, "duration": 0.2 } ] } })";

// Drives the player through the input axes and buttons, lets fixed steps pass and reads the
// outcome from the transform, the components or the combat transcript. Build puts `controller`
// behind the PlayerController's own fields and `others` behind the hero, adding the commas itself.
// Time counts from the start of the scene, so tests either measure differences or allow for the
// steps that Build uses.
class PlayerControllerTest : public CombatTest {
protected:
    // The player at the origin facing +z, the camera behind it looking along `cameraYaw`.
    void Build(const std::string& controller = "", const std::string& others = "",
               float cameraYaw = 0) {
        // Several tests call Build in a loop; a button or axis still held from the last case would
        // start the next one in motion.
        world.input().Clear();
        Arena(
            R"({ "name": "Main Camera", "tag": "MainCamera", "position": [0, 3, -6], "rotation": [15, )" +
                std::to_string(cameraYaw) + R"(, 0], "components": [ { "component": "Camera" } ] },
             { "name": "Hero", "position": [0, 1, 0], "components": [
                { "component": "CharacterController", "radius": 0.4, "height": 2 },
                { "component": "CharMotor" }, { "component": "Status", "attack": 3 },
                { "component": "PlayerController", "attack": { "attackPrefab": { "template": "slash" } })" +
                (controller.empty() ? "" : ", " + controller) + " } ] }" +
                (others.empty() ? "" : ", " + others),
            kSlash);
        // Lets set-up finish and the player settle before a test takes its starting position or
        // time.
        Steps(3);
    }
    PlayerController& Player() { return Get<PlayerController>("Hero"); }
    Transform& Hero() { return Object("Hero").transform(); }
    // Start times of the hero's attacks, in transcript order. Matching the beginning of the text
    // accepts any combo number and leaves out other combat lines, such as lock-ons.
    std::vector<double> AttackTimes() {
        std::vector<double> out;
        for (const TranscriptLine& l : world.transcript().lines())
            if (l.kind == "combat" && l.text.starts_with("Hero attacks")) out.push_back(l.time);
        return out;
    }
};

TEST_F(PlayerControllerTest, SetUpTagsThePlayerTakesItsMotorAndMakesAnAttackPoint) {
    Build();
    EXPECT_EQ(Object("Hero").tag, "Player");
    EXPECT_EQ(Player().motor.Get(), &Get<CharMotor>("Hero"));
    // The scene names no attack point, so one that exists here was made by the controller.
    Transform* point = Player().attack.attackPoint.Get();
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->parent(), &Hero());
    EXPECT_EQ(point->localPosition(), Vector3(0, -1, 0));  // made at the world origin
}

TEST_F(PlayerControllerTest, WalkingFollowsTheCameraAndTurnsThePlayerToFaceIt) {
    struct Case {
        float cameraYaw;
        float h, v;
        Vector3 expected;
    };
    // With the camera at yaw 90 its forward is +x and its right is -z, so pushing left walks
    // towards +z. The camera also looks 15 degrees down, which must not leak into the direction:
    // the expected vectors are flat and of length 1.
    for (Case c :
         {Case{0, 0, 1, {0, 0, 1}}, Case{0, 1, 0, {1, 0, 0}}, Case{90, 0, 1, {1, 0, 0}},
          Case{90, -1, 0, {0, 0, 1}}, Case{0, 0.2f, 0.2f, {0.70710678f, 0, 0.70710678f}}}) {
        Build("", "", c.cameraYaw);
        world.input().SetAxis("Horizontal", c.h);
        world.input().SetAxis("Vertical", c.v);
        Steps(30);
        // Full speed whatever the deflection: the motor gets a unit direction.
        EXPECT_NEAR(Vector3::Distance(Get<CharMotor>("Hero").inputMoveDirection, c.expected), 0,
                    1e-4f)
            << c.cameraYaw;
        EXPECT_NEAR(Vector3::Distance(Hero().forward(), c.expected), 0, 1e-4f);
        // Thirty steps give the motor time to get up to its 6 units a second.
        EXPECT_NEAR(Get<CharMotor>("Hero").movement.velocity.magnitude(), 6, 0.05f);
        world.input().SetAxis("Horizontal", 0);
        world.input().SetAxis("Vertical", 0);
    }
}

TEST_F(PlayerControllerTest, HoldingFireRunsTheComboWithALongerPauseAfterTheLastStep) {
    Build();
    double t0 = world.time().time;
    world.input().PressButton("Fire1");
    // Seven attacks span at least 4 x 0.8 + 1.1 + 0.8 = 5.1 s, so 5.3 s leaves a little room for
    // the frames lost between them.
    RunFor(5.3f, kStep);
    std::vector<double> times = AttackTimes();
    // Six gaps need seven times; stopping here keeps the loop below from reading past the end.
    ASSERT_GE(times.size(), 7u);
    // Steps 0..4 every 0.8 s (wind-up 0.3 + delay 0.5), then 0.3 s more before step 0 again;
    // the next attack starts in the first frame after the last one ended.
    std::vector<double> gaps{0.8, 0.8, 0.8, 0.8, 1.1, 0.8};
    for (size_t i = 0; i < gaps.size(); ++i) {
        // A gap may not be shorter than the pause, but it may run up to two steps longer, since an
        // attack can start only on a frame.
        EXPECT_GE(times[i + 1] - times[i], gaps[i] - 1e-4) << i;
        EXPECT_LE(times[i + 1] - times[i], gaps[i] + 2 * kStep + 1e-4) << i;
    }
    EXPECT_NEAR(times[0] - t0, 0.02, 0.03);
    std::vector<std::string> lines = CombatLines();
    // Nothing in this scene can be hit, so the combat lines are the attacks alone and the index is
    // the number of the attack.
    EXPECT_EQ(lines[0], "Hero attacks (combo 0)");
    EXPECT_EQ(lines[4], "Hero attacks (combo 4)");
    EXPECT_EQ(lines[5], "Hero attacks (combo 0)");
}

TEST_F(PlayerControllerTest, APressLongAfterTheLastAttackStartsTheComboAgain) {
    struct Case {
        float gap;
        int step;
    };
    // After 0.3 s the combo goes on to step 1; after 0.8 s it has lapsed and begins at 0.
    for (Case c : {Case{0.3f, 1}, Case{0.8f, 0}}) {
        Build();
        world.input().PressButton("Fire1");
        Steps(2);
        // Without the release the held button would run the combo on, and there would be no late
        // press to test.
        world.input().ReleaseButton("Fire1");
        RunFor(0.8f + c.gap, kStep);  // the attack ends at 0.8 s; the press comes gap later
        world.input().PressButton("Fire1");
        Steps(2);
        EXPECT_EQ(CombatLines().back(), "Hero attacks (combo " + std::to_string(c.step) + ")")
            << c.gap;
    }
}

TEST_F(PlayerControllerTest, TheAttackObjectSpawnsAfterTheWindUpWithThePlayersSideAndDamage) {
    Build();
    world.input().PressButton("Fire1");
    Steps(1);
    world.input().ReleaseButton("Fire1");
    // The wind-up lasts 0.3 s. This stops just short of it, and the next 0.1 s carries the clock
    // across.
    RunFor(0.25f, kStep);
    EXPECT_EQ(FindObjectsOfType<BulletStatus>().size(), 0u);
    RunFor(0.1f, kStep);
    std::vector<BulletStatus*> slashes = FindObjectsOfType<BulletStatus>();
    ASSERT_EQ(slashes.size(), 1u);
    EXPECT_EQ(slashes[0]->shooterTag, "Player");
    EXPECT_EQ(slashes[0]->totalDamage, 3 + 7);
    // An absolute time: the three steps taken by Build, then 0.3 s of wind-up and 0.5 s of delay
    // after the press.
    EXPECT_NEAR(Player().nextFire, 0.3f + 0.5f + 3 * kStep, 0.03f);
}

TEST_F(PlayerControllerTest, TheLungeCarriesThePlayerForwardAndImmobileStaysPut) {
    struct Case {
        const char* mode;
        float expected;
    };
    // The lunge runs at 5 units a second for 0.15 s, which makes 0.75 units.
    for (Case c : {Case{"MeleeFwd", 5 * 0.15f}, Case{"Immobile", 0}}) {
        Build(std::string(R"("whileAttack": ")") + c.mode + "\"");
        float z = Hero().position().z;
        world.input().PressButton("Fire1");
        // Half a second covers the whole lunge but ends before the second attack at 0.8 s, so the
        // held button adds no further distance.
        RunFor(0.5f, kStep);
        EXPECT_NEAR(Hero().position().z - z, c.expected, 0.06f) << c.mode;
    }
}

TEST_F(PlayerControllerTest, DuringAnAttackTheAxesAreIgnoredAndThePlayerKeepsItsFacing) {
    Build();
    world.input().PressButton("Fire1");
    Steps(2);
    world.input().ReleaseButton("Fire1");
    // The axis comes after the attack has begun; pushed earlier, it would have turned the player
    // first.
    world.input().SetAxis("Horizontal", 1);
    Steps(10);
    // Makes sure that the checks below really fall inside the attack.
    EXPECT_TRUE(Player().onAttack);
    EXPECT_EQ(Player().moveHorizontal, 0);
    EXPECT_NEAR(Vector3::Distance(Hero().forward(), Vector3::forward), 0, 1e-4f);
    EXPECT_EQ(Get<CharMotor>("Hero").inputMoveDirection, Vector3::zero);
}

std::string Dummy(const std::string& name, float x, float z, const std::string& tag = "Enemy") {
    return R"({ "name": ")" + name + R"(", "tag": ")" + tag + R"(", "position": [)" +
           std::to_string(x) + ", 1, " + std::to_string(z) +
           R"(], "components": [ { "component": "CapsuleCollider", "radius": 0.4, "height": 2 } ] })";
}

TEST_F(PlayerControllerTest, LockOnTurnsToTheNearestEnemyInFront) {
    struct Case {
        std::string others;
        std::string expected;
    };
    for (const Case& c : {
             // Near is about 3.6 away and Far about 7.3; Near is listed second, so distance must
             // decide and not order.
             Case{Dummy("Far", 2, 7) + ", " + Dummy("Near", -2, 3), "Near"},
             Case{Dummy("Behind", 0, -1.5f) + ", " + Dummy("Ahead", 3, 4),
                  "Ahead"},  // behind: outside the sphere
             Case{Dummy("First", 3, 3) + ", " + Dummy("Second", -3, 3),
                  "First"},  // a tie: the first found
             Case{Dummy("Crate", 0, 3, "Untagged"), ""},
         }) {
        Build("", c.others);
        // Puts the facing back on +z, which the positions of the dummies are laid out for.
        Hero().SetRotation(Quaternion::identity());
        world.input().PressButton("Fire1");
        // One step is enough: locking on and turning happen in the step that starts the attack.
        Steps(1);
        Transform* locked = Player().autoLockTarget.lockTarget.Get();
        if (c.expected.empty()) {
            EXPECT_EQ(locked, nullptr);
            EXPECT_NEAR(Vector3::Distance(Hero().forward(), Vector3::forward), 0, 1e-4f);
            // There is no locked transform to read from in this case.
            continue;
        }
        ASSERT_NE(locked, nullptr) << c.expected;
        EXPECT_EQ(locked->gameObject().name, c.expected);
        EXPECT_EQ(Player().autoLockTarget.target.Get(), &locked->gameObject());
        Vector3 to = locked->position() - Hero().position();
        // The player turns about the vertical alone, so height is left out of the wanted
        // direction.
        to.y = 0;
        EXPECT_NEAR(Vector3::Distance(Hero().forward(), to.normalized()), 0, 1e-4f);
        EXPECT_TRUE(Said("Hero locks on to " + c.expected));
    }
}

TEST_F(PlayerControllerTest, AFlinchingPlayerIsPushedBackAndIgnoresInput) {
    Build();
    Steps(5);
    float z = Hero().position().z;
    // The push goes against the facing at 4.3 units a second, 0.86 units over the 0.2 s. The
    // forward axis and the fire button are held meanwhile, so either one getting through would
    // show.
    Get<Status>("Hero").Flinch();
    world.input().SetAxis("Vertical", 1);
    world.input().PressButton("Fire1");
    RunFor(0.2f, kStep);
    EXPECT_NEAR(Hero().position().z - z, -4.3f * 0.2f, 0.05f);
    EXPECT_TRUE(AttackTimes().empty());
    EXPECT_FALSE(Get<Status>("Hero").flinch);
}

TEST_F(PlayerControllerTest, NothingMovesOrAttacksWhileThePlayerIsHeldStill) {
    // The first two and the time scale stop walking and attacking alike; cannotAttack stops the
    // attacks but lets the player walk.
    for (const char* what : {"freeze", "event", "cannotAttack", "time scale"}) {
        Build();
        std::string w = what;
        if (w == "freeze") Get<Status>("Hero").freeze = true;
        if (w == "event") EventActivator::globalFreeze = true;
        if (w == "cannotAttack") Player().cannotAttack = true;
        if (w == "time scale") Time::SetTimeScale(0);
        float z = Hero().position().z;
        world.input().SetAxis("Vertical", 1);
        world.input().PressButton("Fire1");
        Steps(30);
        EXPECT_TRUE(AttackTimes().empty()) << w;
        // Compares two truths: the player must have gone more than half a unit in the cannotAttack
        // case and must not have in the others.
        EXPECT_EQ(Hero().position().z - z > 0.5f, w == "cannotAttack") << w;
        // These two are global and outlive the scene, while freeze and cannotAttack go with the
        // hero when the next Build replaces it.
        EventActivator::globalFreeze = false;
        Time::SetTimeScale(1);
        world.input().SetAxis("Vertical", 0);
        world.input().ReleaseButton("Fire1");
    }
}

TEST_F(PlayerControllerTest, WithoutAnAttackTemplateFireDoesNothing) {
    // This lands behind the "attack" field that Build writes itself, so the key appears twice and
    // the test depends on the later, null one being used.
    Build(R"("attack": { "attackPrefab": null })");
    world.input().PressButton("Fire1");
    Steps(30);
    EXPECT_TRUE(AttackTimes().empty());
    EXPECT_FALSE(Player().onAttack);
    EXPECT_EQ(Player().c, 0);
}

}  // namespace
}  // namespace sg::test

// The presences' small behaviours: defeats that pay out, the summoner, a companion's death and
// an enemy removed after a while.
#include <cmath>

#include "horror/HorrorTest.h"
#include "horror/Summon.h"

namespace sg::test {
namespace {

using PresencesTest = HorrorTest;

// Checks short-lived scene behaviours through what they leave behind: stored preferences, objects
// shown or hidden, copies made and errors logged. Tests load a small scene, call an operation by
// name and step game time to just before and just after the expected moment. Delayed effects
// belong to the component that started them, so they can overlap or be dropped along with its
// object. In this scene Ghost relies on the default key and value and hides itself, while Killer
// sets its own and hides another object, so Killer stays active and can be called twice.
const char* kDefeats = R"({ "objects": [
    { "name": "Ghost", "components": [ { "component": "Hantumati", "hilang": { "ref": "Ghost" } } ] },
    { "name": "Spirit" },
    { "name": "Killer", "components": [ { "component": "Hantumati", "hilang": { "ref": "Spirit" },
                                          "prefs": "Ghostmode", "setTo": 3 } ] },
    { "name": "Thug", "components": [ { "component": "Orangmati" } ] } ] })";

TEST_F(PresencesTest, ADefeatedGhostPaysExperienceUnlocksGhostModeAndVanishesASecondLater) {
    LoadScene(kDefeats);
    Frames(1);
    // Starting from 4 shows that the defeat adds one to the stored total instead of writing a
    // fixed value.
    PlayerPrefs::SetInt("Exp", 4);
    Call("Ghost", "Hantumati", "Mokad");
    EXPECT_EQ(PlayerPrefs::GetInt("Exp"), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("Ghost"), 1);
    RunFor(0.95f);
    EXPECT_TRUE(Shown("Ghost"));
    RunFor(0.1f);
    EXPECT_FALSE(Shown("Ghost"));
}

// The calls come at 0 s and 0.5 s, so the removals fall due at 1 s and 1.5 s. Showing Spirit again
// at 1.05 s makes the second removal visible at 1.55 s.
TEST_F(PresencesTest, TwoDefeatsAddTwoAndEachStartsItsOwnRemoval) {
    LoadScene(kDefeats);
    Frames(1);
    Call("Killer", "Hantumati", "Mokad");
    RunFor(0.5f);
    Call("Killer", "Hantumati", "Mokad");
    EXPECT_EQ(PlayerPrefs::GetInt("Exp"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("Ghostmode"), 3) << "the key and value the scene set";
    // The scene's own key is used in place of the default one, not in addition to it.
    EXPECT_EQ(PlayerPrefs::GetInt("Ghost"), 0);
    RunFor(0.55f);
    EXPECT_FALSE(Shown("Spirit")) << "the first removal, 1 s after the first defeat";
    Object("Spirit").SetActive(true);
    RunFor(0.5f);
    EXPECT_FALSE(Shown("Spirit")) << "the second, 1 s after the second defeat";
}

TEST_F(PresencesTest, TheRemovalIsDroppedWhenTheHandlersObjectGoesFirst) {
    LoadScene(kDefeats);
    Frames(1);
    Call("Killer", "Hantumati", "Mokad");
    // The wait runs on Killer, not on Spirit, so deactivating Killer within the second leaves
    // Spirit shown.
    Object("Killer").SetActive(false);
    RunFor(2);
    EXPECT_TRUE(Shown("Spirit"));
}

TEST_F(PresencesTest, ADefeatedHumanEnemyReplacesTheMoney) {
    LoadScene(kDefeats);
    Frames(1);
    // With 37 stored, a result of 10 means the amount was overwritten; adding would have given 47.
    PlayerPrefs::SetInt("Money", 37);
    Call("Thug", "Orangmati", "Mokad");
    EXPECT_EQ(PlayerPrefs::GetInt("Money"), 10);
}

class SummonTest : public HorrorTest {
protected:
    void SetUp() override {
        // Altar and Altar2 share one template from the scene's templates, while Shrine copies
        // Doll, a live object in the scene. The two kinds end differently when their destroy delay
        // runs out.
        LoadScene(R"({
          "templates": { "Wraith": { "name": "Wraith" } },
          "objects": [
            { "name": "Altar", "position": [3, 5, -2],
              "components": [ { "component": "Summon", "objectTemplate": { "template": "Wraith" },
                                "spawnDistance": 1.5, "destroyDelay": 2 } ] },
            { "name": "Altar2", "components": [ { "component": "Summon", "objectTemplate": { "template": "Wraith" } } ] },
            { "name": "Doll", "position": [0, 2, 0] },
            { "name": "Shrine", "components": [ { "component": "Summon", "objectTemplate": { "ref": "Doll" },
                                                  "destroyDelay": 1 } ] } ] })");
        Frames(1);
    }
};

TEST_F(SummonTest, CopiesLandOnTheGroundWithinReachUnrotated) {
    // A fixed seed gives the same 200 offsets on each run, so the check on their mean cannot pass
    // one time and fail the next.
    Random::InitState(7);
    double sumOffset = 0;
    const int n = 200;
    for (int i = 0; i < n; ++i) Call("Altar", "Summon", "SpawnObjectNearPlayer");
    Frames(1);
    std::vector<GameObject*> copies = FindCopies("Wraith");
    ASSERT_EQ(copies.size(), static_cast<size_t>(n));
    for (GameObject* c : copies) {
        Vector3 p = c->transform().position();
        // The altar stands at height 5, so a height of 0 shows that copies are put on the ground
        // and not at the altar's level.
        EXPECT_EQ(p.y, 0.0f);
        // Horizontal distance from the altar, which stands at x 3 and z -2.
        float offset = std::hypot(p.x - 3.0f, p.z + 2.0f);
        EXPECT_LE(offset, 1.5f + 1e-5f);
        sumOffset += offset;
        EXPECT_EQ(c->transform().rotation(), Quaternion::identity());
    }
    // Flattened from the ball, the mean offset is 3/16 pi of the reach (about 0.59), well
    // below the 2/3 of a uniform disc.
    EXPECT_NEAR(sumOffset / n / 1.5, 3.0 * 3.14159265 / 16.0, 0.06);
}

TEST_F(SummonTest, DestroyingASceneObjectTemplateRemovesItLaterButNotItsCopies) {
    Call("Shrine", "Summon", "SpawnObjectNearPlayer");
    Call("Shrine", "Summon", "DestroySpawnObject");
    Frames(1);
    // Tests false once the object is destroyed, so it can be asked about Doll after Doll is gone.
    Ref<GameObject> original(&Object("Doll"));
    // The original has the same name as its copy and is left out of the search while it still
    // exists.
    ASSERT_EQ(FindCopies("Doll", original.Get()).size(), 1u);
    RunFor(0.9f);
    EXPECT_TRUE(original);
    RunFor(0.2f);
    EXPECT_FALSE(original);
    EXPECT_EQ(FindCopies("Doll").size(), 1u) << "the copy stays";
    EXPECT_FALSE(Get<Summon>("Shrine").hasTemplate());
    Call("Shrine", "Summon", "SpawnObjectNearPlayer");
    Frames(1);
    EXPECT_EQ(FindCopies("Doll").size(), 1u) << "nothing left to copy";
    EXPECT_TRUE(LoggedContaining(LogLevel::Error, "unset reference 'objectTemplate'"));
}

TEST_F(SummonTest, ASharedTemplateIsLetGoAfterTheDelayAndNeverDestroyed) {
    Call("Altar", "Summon", "DestroySpawnObject");
    // Summoning still works at 1.9 s, within Altar's delay of 2 s; by 2.1 s the reference has been
    // dropped and a call logs an error instead.
    RunFor(1.9f);
    Call("Altar", "Summon", "SpawnObjectNearPlayer");
    EXPECT_TRUE(Get<Summon>("Altar").hasTemplate());
    RunFor(0.2f);
    EXPECT_FALSE(Get<Summon>("Altar").hasTemplate());
    Call("Altar", "Summon", "SpawnObjectNearPlayer");
    Frames(1);
    EXPECT_EQ(FindCopies("Wraith").size(), 1u);
    EXPECT_TRUE(LoggedContaining(LogLevel::Error, "unset reference 'objectTemplate'"));
    // The template itself is still there for others.
    Call("Altar2", "Summon", "SpawnObjectNearPlayer");
    Frames(1);
    EXPECT_EQ(FindCopies("Wraith").size(), 2u);
}

TEST_F(PresencesTest, ACompanionsDeathHidesHerInLaterScenesOnlyWhenTheFlagIsOne) {
    auto scene = [](int setTo) {
        return R"({ "objects": [ { "name": "Velmira" },
            { "name": "Fate", "components": [ { "component": "FriendDeath", "fren": { "ref": "Velmira" }, "setTo": )" +
               std::to_string(setTo) + R"( } ] },
            { "name": "Loner", "components": [ { "component": "FriendDeath" } ] } ] })";
    };
    // The two scenes differ in the value stored at the death: 1 hides the companion on the next
    // load, 2 leaves her shown.
    SetScenes({{"Alley1", scene(1)}, {"Alley2", scene(2)}});
    struct Case {
        const char* scene;
        int setTo;
        bool hiddenNextTime;
    };
    for (const Case& c : {Case{"Alley1", 1, true}, Case{"Alley2", 2, false}}) {
        // The first case leaves 1 stored, which would hide her at the first opening of the second
        // scene.
        PlayerPrefs::DeleteKey("VelmiraDeath");
        Open(c.scene);
        Frames(1);
        EXPECT_TRUE(Shown("Velmira"));
        Call("Fate", "FriendDeath", "Mati");
        EXPECT_EQ(PlayerPrefs::GetInt("VelmiraDeath"), c.setTo);
        EXPECT_TRUE(Shown("Velmira")) << "the death shows on the next scene load";
        Open(c.scene);
        Frames(1);
        EXPECT_EQ(Shown("Velmira"), !c.hiddenNextTime) << c.setTo;
    }
    EXPECT_TRUE(Errors().empty()) << "an unset companion is skipped";
}

TEST_F(PresencesTest, AnEnemyIsRemovedItsSecondsAfterTheSceneStarts) {
    LoadScene(R"({ "objects": [ { "name": "Brute" }, { "name": "Timer",
        "components": [ { "component": "Lenyapmusuh", "Musuh": { "ref": "Brute" }, "waktu": 3 } ] } ] })");
    // No operation is called here; the 3 s wait begins with the scene itself.
    RunFor(2.95f);
    EXPECT_TRUE(Shown("Brute"));
    RunFor(0.1f);
    EXPECT_FALSE(Shown("Brute"));
}

}  // namespace
}  // namespace sg::test

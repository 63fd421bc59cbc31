// The key, trigger, timed and start-up switches, and the random placement.
#include "platform/physics/Collider.h"
#include "progression/PrefSwitches.h"
#include "progression/ProgressionWorld.h"
#include "progression/SetActiveRandom.h"
#include "progression/TriggerSwitches.h"

namespace sg::test {
namespace {

// Checks the switches that react to a stored value, a trigger, a delay or start-up, and the random
// placement among three spots. Table tests build a scene, set the key or send an entry, and
// compare the active objects. Trigger tests go through Build and Enter, which calls the switch's
// callback directly instead of moving colliders. The random placement is tested with fixed draws
// first and then by frequency.
struct ThresholdCase {
    const char* component;
    const char* key;
    int cinta;
    int value;  // < -100: missing
    bool shown;
};

class ThresholdTable : public ProgressionTest,
                       public ::testing::WithParamInterface<ThresholdCase> {};

// SetActivePref and SetNotActivePref apply the same test: shown while the value is at most cinta.
TEST_P(ThresholdTable, ShowsTheObjectUpToTheThreshold) {
    const ThresholdCase& c = GetParam();
    // Thing starts in the opposite of the expected state, so a switch that does nothing fails in
    // either direction.
    LoadScene(GateScene(
        std::string(R"({ "component": ")") + c.component +
            R"(", "hilang": { "ref": "Thing" }, "cinta": )" + std::to_string(c.cinta) + " }",
        {"Thing"}, c.shown ? std::vector<std::string>{"Thing"} : std::vector<std::string>{}));
    if (c.value > -100) PlayerPrefs::SetInt(c.key, c.value);
    Frames(1);
    EXPECT_EQ(Object("Thing").activeSelf(), c.shown);
}

// The threshold itself still shows: with cinta 2, a value of 2 shows and 3 hides. A missing key
// reads as 0 and so shows at cinta 0.
INSTANTIATE_TEST_SUITE_P(
    Values, ThresholdTable,
    ::testing::Values(ThresholdCase{"SetActivePref", "Ghost", 0, -1000, true},
                      ThresholdCase{"SetActivePref", "Ghost", 0, 1, false},
                      ThresholdCase{"SetActivePref", "Ghost", 2, 2, true},
                      ThresholdCase{"SetActivePref", "Ghost", 2, 3, false},
                      ThresholdCase{"SetActivePref", "Ghost", 2, -5, true},
                      ThresholdCase{"SetNotActivePref", "Diary", 0, -1000, true},
                      ThresholdCase{"SetNotActivePref", "Diary", 0, 1, false},
                      ThresholdCase{"SetNotActivePref", "Diary", 0, -1, true}),
    [](const auto& info) {
        // Names may not hold a minus sign, so the value is shifted by 10: -5 at cinta 2 ends in
        // _2_5.
        return std::string(info.param.component) + "_" + std::to_string(info.param.cinta) + "_" +
               (info.param.value < -100 ? std::string("missing")
                                        : std::to_string(info.param.value + 10));
    });

TEST_F(ProgressionTest, SetActivePintuFlipsWithinAFrameOfTheOutfitChanging) {
    LoadScene(GateScene(
        R"({ "component": "SetActivePintu", "muncul": { "ref": "Open" }, "hilang": { "ref": "Shut" } })",
        {"Open", "Shut"}));
    Frames(1);
    EXPECT_EQ(ActiveOf({"Open", "Shut"}), "Shut");
    // The switch keeps reading the key after start, so one frame is enough. It opens at 1 and
    // shuts again at 2, so this is a match and not a threshold.
    PlayerPrefs::SetInt("Outfit", 1);
    Frames(1);
    EXPECT_EQ(ActiveOf({"Open", "Shut"}), "Open");
    PlayerPrefs::SetInt("Outfit", 2);
    Frames(1);
    EXPECT_EQ(ActiveOf({"Open", "Shut"}), "Shut");
}

TEST_F(ProgressionTest, SetPlayerFollowsZeroAndOneAndLeavesOtherValues) {
    LoadScene(GateScene(
        R"({ "component": "SetPlayer", "level0": { "ref": "Girl" }, "level1": { "ref": "Boy" } })",
        {"Girl", "Boy"}));
    // Both objects start active, and a value of 2 leaves them so; 1 and 0 then each show one and
    // hide the other.
    PlayerPrefs::SetInt("Player", 2);
    Frames(1);
    EXPECT_EQ(ActiveOf({"Girl", "Boy"}), "Girl,Boy");
    PlayerPrefs::SetInt("Player", 1);
    Frames(1);
    EXPECT_EQ(ActiveOf({"Girl", "Boy"}), "Boy");
    PlayerPrefs::SetInt("Player", 0);
    Frames(1);
    EXPECT_EQ(ActiveOf({"Girl", "Boy"}), "Girl");
}

TEST_F(ProgressionTest, SetPrefWritesAtTheStartAndSetPrefButtonWhenPressed) {
    LoadScene(
        R"({ "objects": [ { "name": "Night", "components": [ { "component": "SetPref", "prefs": "Time", "setTo": 1 } ] },
        { "name": "Read", "components": [ { "component": "SetPrefButton", "prefs": "Diary", "setTo": 3 } ] } ] })");
    Frames(1);
    EXPECT_EQ(PlayerPrefs::GetInt("Time"), 1);
    // SetPrefButton must not write at start-up; its key appears only once the operation is called.
    EXPECT_FALSE(PlayerPrefs::HasKey("Diary"));
    ASSERT_TRUE(world.CallOperation(Get<SetPrefButton>("Read"), "SetPref", Value::None(), true));
    EXPECT_EQ(PlayerPrefs::GetInt("Diary"), 3);
}

class TriggerTest : public ProgressionTest {
protected:
    // `component` is placed after Room's collider, which makes it the last behaviour there, and
    // Enter relies on that. Room stands at z 20, apart from Player and Cat, so that entries come
    // from Enter.
    void Build(const std::string& component) {
        LoadScene(R"({ "objects": [
            { "name": "Player", "tag": "Player", "components": [ { "component": "BoxCollider" } ] },
            { "name": "Cat", "components": [ { "component": "BoxCollider" } ] },
            { "name": "Lamp", "active": false }, { "name": "Sign" },
            { "name": "Room", "position": [0, 0, 20], "components": [ { "component": "BoxCollider", "isTrigger": true }, )" +
                  component + " ] } ] }");
        // Lets the behaviours start before the first entry is sent.
        Frames(1);
    }
    void Enter(const std::string& who) {
        // The last behaviour is the switch under test.
        auto* b = Object("Room").GetComponents<Behaviour>().back();
        Collider& c = *Object(who).GetComponent<Collider>();
        // Guard receives the behaviour and the callback's name, and both appear in the error
        // expected for an unset reference.
        world.Guard(b, "OnTriggerEnter", [&] { b->OnTriggerEnter(c); });
    }
};

// Both results list the active ones of Lamp and Sign. Lamp starts hidden and Sign shown, so "Sign"
// means that nothing has changed.
struct TriggerCase {
    const char* name;
    const char* component;
    const char* afterCat;
    const char* afterPlayer;
};

class TriggerTable : public TriggerTest, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(TriggerTable, OnlyThePlayerSwitches) {
    Build(GetParam().component);
    // The cat goes first, in the same scene, so a switch that ignored the tag would already show
    // in this result.
    Enter("Cat");
    EXPECT_EQ(ActiveOf({"Lamp", "Sign"}), GetParam().afterCat);
    Enter("Player");
    EXPECT_EQ(ActiveOf({"Lamp", "Sign"}), GetParam().afterPlayer);
}

// setActiveOnPlayerEnter shows its objects when `active` is left out; with false, Sign goes and
// Lamp stays hidden, which leaves an empty list.
INSTANTIATE_TEST_SUITE_P(
    Switches, TriggerTable,
    ::testing::Values(
        TriggerCase{"SetActiveTrigger",
                    R"({ "component": "SetActiveTrigger", "muncul": { "ref": "Lamp" } })", "Sign",
                    "Lamp,Sign"},
        TriggerCase{"SetNotActive",
                    R"({ "component": "SetNotActive", "hilang": { "ref": "Sign" } })", "Sign", ""},
        TriggerCase{
            "EnterSetsInactive",
            R"({ "component": "setActiveOnPlayerEnter", "objectsToSet": [ { "ref": "Lamp" }, { "ref": "Sign" } ], "active": false })",
            "Sign", ""},
        TriggerCase{
            "EnterSetsActive",
            R"({ "component": "setActiveOnPlayerEnter", "objectsToSet": [ { "ref": "Lamp" } ] })",
            "Sign", "Lamp,Sign"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, TheRoomLightsUpAndRemovesItselfAfterItsDuration) {
    Build(
        R"({ "component": "setActiveOnPlayerEnter", "objectsToSet": [ { "ref": "Lamp" } ], "duration": 1 })");
    // The Ref tests false once the object is destroyed, so it can be asked after the room has
    // gone.
    Ref<GameObject> room(&Object("Room"));
    Enter("Player");
    EXPECT_TRUE(Object("Lamp").activeSelf());
    EXPECT_EQ(world.transcript().Texts("switch"), std::vector<std::string>{"Lamp shown"});
    // 0.9 is short of the duration of 1, and the further 0.2 passes it.
    RunFor(0.9f);
    EXPECT_TRUE(room);
    RunFor(0.2f);
    EXPECT_FALSE(room);
}

TEST_F(TriggerTest, WithoutSelfDestroyEveryEntrySwitchesAgain) {
    Build(
        R"({ "component": "setActiveOnPlayerEnter", "objectsToSet": [ { "ref": "Lamp" } ], "selfDestroy": false })");
    Enter("Player");
    // Lamp is hidden by hand so that only a second switch can bring it back; the wait gives the
    // room time to remove itself if it were going to.
    Object("Lamp").SetActive(false);
    RunFor(3);
    Enter("Player");
    EXPECT_TRUE(Object("Lamp").activeSelf());
}

TEST_F(TriggerTest, AnUnsetObjectIsReportedByThePlatform) {
    Build(R"({ "component": "SetActiveTrigger" })");
    Enter("Player");
    EXPECT_TRUE(Logged(LogLevel::Error,
                       "SetActiveTrigger on 'Room' (OnTriggerEnter): unset reference 'muncul'"));
}

TEST_F(ProgressionTest, SetActiveDelayActivatesAfterItsDelayOrOnTheNextFrame) {
    LoadScene(
        R"({ "objects": [ { "name": "Late", "active": false }, { "name": "Soon", "active": false },
        { "name": "A", "components": [ { "component": "setActiveDelay", "targetObject": { "ref": "Late" }, "delay": 2 } ] },
        { "name": "B", "components": [ { "component": "setActiveDelay", "targetObject": { "ref": "Soon" } } ] },
        { "name": "C", "components": [ { "component": "setActiveDelay" } ] } ] })");
    Frames(1);
    // Without a delay the target still waits for one more frame: it is hidden after the first and
    // shown after the second.
    EXPECT_FALSE(Object("Soon").activeSelf());
    Frames(1);
    EXPECT_TRUE(Object("Soon").activeSelf());
    RunFor(1.9f);
    EXPECT_FALSE(Object("Late").activeSelf());
    RunFor(0.1f);
    EXPECT_TRUE(Object("Late").activeSelf());
    // The object C has no target, and this must pass without an error.
    EXPECT_TRUE(Errors().empty());
}

TEST_F(ProgressionTest, StartUpSwitchesHideOrRemoveTheirOwnObject) {
    LoadScene(
        R"({ "objects": [ { "name": "Passive", "components": [ { "component": "setPassiveOnAwake" } ] },
        { "name": "Disabled", "components": [ { "component": "DisableAtStart" } ] },
        { "name": "Awake", "components": [ { "component": "setActiveOnAwake" } ] },
        { "name": "Gone", "components": [ { "component": "DestroyObject", "duration": 0.5 } ] },
        { "name": "GoneC", "components": [ { "component": "DestroyObjectC" } ] } ] })");
    // Taken before the first frame, while both objects surely exist.
    Ref<GameObject> gone(&Object("Gone")), goneC(&Object("GoneC"));
    Frames(1);
    EXPECT_EQ(ActiveOf({"Passive", "Disabled", "Awake"}), "Awake");
    RunFor(0.6f);
    EXPECT_FALSE(gone);
    // DestroyObjectC was given no duration and outlives the 0.5 of DestroyObject, but is gone
    // after one more second.
    EXPECT_TRUE(goneC);
    RunFor(1.0f);
    EXPECT_FALSE(goneC);
}

const char* kRandomScene =
    R"({ "objects": [ { "name": "Left" }, { "name": "Middle" }, { "name": "Right" },
    { "name": "Busker", "components": [ { "component": "SetActiveRandom", "muncul": { "ref": "Left" },
      "muncul2": { "ref": "Middle" }, "muncul3": { "ref": "Right" } } ] } ] })";

// The bands are 0 to 30, 31 to 60 and 61 to 99; the cases sit on both edges of each.
TEST_F(ProgressionTest, TheDrawnValuePicksOneOfThreeBands) {
    std::pair<int, const char*> cases[] = {{0, "Left"},    {30, "Left"},  {31, "Middle"},
                                           {60, "Middle"}, {61, "Right"}, {99, "Right"}};
    LoadScene(kRandomScene);
    Frames(1);
    for (auto [drawn, shown] : cases) {
        // drawOverride is a static member that replaces the random draw for the whole class. The
        // capture copies `drawn` under a new initialiser because C++17 lambdas cannot capture a
        // structured binding directly.
        SetActiveRandom::drawOverride = [drawn = drawn] { return drawn; };
        ASSERT_TRUE(world.CallOperation(Get<SetActiveRandom>("Busker"), "Randomplace",
                                        Value::None(), true));
        EXPECT_EQ(ActiveOf({"Left", "Middle", "Right"}), shown) << drawn;
    }
}

TEST_F(ProgressionTest, OverManyDrawsTheThirdSpotComesUpMostAndTheDrawCoversZeroToNinetyNine) {
    LoadScene(kRandomScene);
    Frames(1);
    int counts[3] = {0, 0, 0};
    auto& busker = Get<SetActiveRandom>("Busker");
    for (int i = 0; i < 3000; ++i) {
        busker.Randomplace();
        // Counts Right whenever neither of the other two is active, which relies on the placement
        // leaving a single spot shown.
        counts[Object("Left").activeSelf() ? 0 : Object("Middle").activeSelf() ? 1 : 2]++;
    }
    // The third band holds 39 values against 31 and 30. At 3000 draws the standard deviation of
    // each share is about 0.009, so the tolerance of 0.04 below is more than four of them and a
    // chance failure is rare.
    EXPECT_GT(counts[2], counts[0]);
    EXPECT_GT(counts[2], counts[1]);
    // 31, 30 and 39 in 100, within a few per cent.
    EXPECT_NEAR(counts[0] / 3000.0, 0.31, 0.04);
    EXPECT_NEAR(counts[1] / 3000.0, 0.30, 0.04);
    EXPECT_NEAR(counts[2] / 3000.0, 0.39, 0.04);
}

TEST_F(ProgressionTest, TheRandomPlacementNeedsAllThreeSpots) {
    LoadScene(
        R"({ "objects": [ { "name": "Busker", "components": [ { "component": "SetActiveRandom" } ] } ] })");
    // A draw of 50 belongs to the middle spot, yet the error names muncul, so the first reference
    // is needed even when it is not the one drawn.
    SetActiveRandom::drawOverride = [] { return 50; };
    Frames(1);
    EXPECT_TRUE(
        Logged(LogLevel::Error, "SetActiveRandom on 'Busker' (Start): unset reference 'muncul'"));
}

}  // namespace
}  // namespace sg::test

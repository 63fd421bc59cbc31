// The gacha: the drawn value against both tables at every boundary, the reward object's time on
// show, and what happens to draws whose machine is gone.
#include <nlohmann/json.hpp>

#include "platform/packages/AdsService.h"
#include "wardrobe/Gacha.h"
#include "wardrobe/GachaTable.h"
#include "wardrobe/WardrobeTestSupport.h"

namespace sg::test {
namespace {

// These names serve twice: as the reference fields of the Gacha component and as the names of the
// children under Prizes. ShownPrizes walks the same list, so a prize missing here would be neither
// built nor checked.
const std::vector<std::string> kKinds = {
    "Exp",     "Dress", "Swimsuit",  "Sport",  "Bikini", "Maid",     "Casual", "Tanktop", "Towel",
    "Sweater", "Ninja", "Underwear", "Jacket", "Glass",  "Stocking", "Hair",   "Hair2"};

// The machine and its 17 prizes, all hidden until drawn. `skip` leaves one reward field unset.
std::string MachineScene(const std::string& skip = "", int waktu = 2) {
    std::string fields, prizes;
    for (const std::string& k : kKinds) {
        // Only the reference is left out for `skip`. The prize object itself is still built below,
        // so ShownPrizes and HideAll can look up all 17 paths in that scene too.
        if (k != skip) fields += ", \"" + k + "\": { \"ref\": \"" + k + "\" }";
        if (!prizes.empty()) prizes += ", ";
        prizes += "{ \"name\": \"" + k + "\", \"active\": false }";
    }
    return R"({ "objects": [
        { "name": "Machine", "components": [ { "component": "Gacha", "waktu": )" +
           std::to_string(waktu) + fields + R"( } ] },
        { "name": "Prizes", "children": [ )" +
           prizes + " ] } ] }";
}

// Each test starts with the default scene already open and one frame run. A test that needs
// another scene calls Build again and runs a frame of its own.
class GachaTest : public WardrobeTest {
protected:
    void SetUp() override {
        Build(MachineScene());
        Frames(1);
    }
    // One play of the machine: the video's outcome, the value the draw takes, and the frame in
    // which the completion arrives.
    void Play(AdOutcome outcome, int value) {
        // The value and the outcome are both in place before Reward, because the draw happens
        // later, when Frames(1) delivers the completion. The lambda copies `value`, so it holds no
        // reference to a parameter that ends with this call.
        GachaDraw::Force([value] { return value; });
        Ads::Get().SetNextOutcome(outcome);
        Get<Gacha>("Machine").Reward();
        Frames(1);
    }
    Names ShownPrizes() { return Shown("Prizes", kKinds); }
    // Declaring this overload hides WardrobeTest::Shown, which looks under Model, so calls inside
    // this fixture must name the parent. The result is a set, so comparisons ignore the order of
    // showing.
    Names Shown(const std::string& parent, const std::vector<std::string>& names) {
        Names out;
        for (const std::string& n : names)
            if (Object(parent + "/" + n).activeSelf()) out.insert(n);
        return out;
    }
    // Resets the active flags by hand, without waiting for waktu to pass, so that the next step of
    // a boundary loop sees only its own prize.
    void HideAll() {
        for (const std::string& k : kKinds) Object("Prizes/" + k).SetActive(false);
    }
};

struct Boundary {
    int value;
    const char* kind;
};

// Both ends of every range, written out from the published tables (not read from the code's).
const std::vector<Boundary> kWatchedBoundaries = {
    {0, "Swimsuit"},   {4, "Swimsuit"},   {5, "Bikini"},    {9, "Bikini"},    {10, "Maid"},
    {14, "Maid"},      {15, "Dress"},     {19, "Dress"},    {20, "Jacket"},   {27, "Jacket"},
    {28, "Glass"},     {33, "Glass"},     {34, "Stocking"}, {41, "Stocking"}, {42, "Tanktop"},
    {46, "Tanktop"},   {47, "Towel"},     {49, "Towel"},    {50, "Hair"},     {56, "Hair"},
    {57, "Sweater"},   {60, "Sweater"},   {61, "Hair2"},    {67, "Hair2"},    {68, "Ninja"},
    {70, "Ninja"},     {71, "Casual"},    {76, "Casual"},   {77, "Sport"},    {78, "Sport"},
    {79, "Underwear"}, {80, "Underwear"}, {81, "Exp"},      {99, "Exp"}};
// The first four ranges (0 to 19) match the watched table; the two part after 25. For example, 26
// is Jacket after a watched video but Glass after a skipped one, and 50 is Hair in one and Exp in
// the other.
const std::vector<Boundary> kSkippedBoundaries = {
    {0, "Swimsuit"}, {4, "Swimsuit"}, {5, "Bikini"},  {9, "Bikini"},  {10, "Maid"},  {14, "Maid"},
    {15, "Dress"},   {19, "Dress"},   {20, "Jacket"}, {25, "Jacket"}, {26, "Glass"}, {30, "Glass"},
    {31, "Hair"},    {35, "Hair"},    {36, "Casual"}, {40, "Casual"}, {41, "Exp"},   {99, "Exp"}};

TEST_F(GachaTest, AWatchedVideoDrawsFromTheWatchedTableAtEveryBoundary) {
    for (const Boundary& b : kWatchedBoundaries) {
        SCOPED_TRACE(b.value);
        // Without this, Infos would also return the lines of earlier steps and the exact
        // comparison below would fail from the second value on.
        log.entries.clear();
        Play(AdOutcome::Watched, b.value);
        // Comparing with a set of one name also proves that no other prize was switched on.
        EXPECT_EQ(ShownPrizes(), Names{b.kind});
        EXPECT_EQ(Infos(), (std::vector<std::string>{"Give reward"}));
        HideAll();
    }
}

TEST_F(GachaTest, ASkippedOrUnavailableVideoStillDrawsFromTheSkippedTable) {
    // Both outcomes must give the same prizes and the same log line, so the whole table is run
    // once for each, and the trace names the outcome.
    for (AdOutcome outcome : {AdOutcome::Skipped, AdOutcome::Unavailable}) {
        for (const Boundary& b : kSkippedBoundaries) {
            SCOPED_TRACE(std::to_string(b.value) +
                         (outcome == AdOutcome::Skipped ? " skipped" : " unavailable"));
            log.entries.clear();
            Play(outcome, b.value);
            EXPECT_EQ(ShownPrizes(), Names{b.kind});
            EXPECT_EQ(Infos(), (std::vector<std::string>{"Ad skipped -> no reward for you"}));
            HideAll();
        }
    }
}

TEST_F(GachaTest, TheTablesSplitItemsAndExperienceAsPublished) {
    // Kinds that only a watched video can give.
    for (GachaKind k :
         {GachaKind::Stocking, GachaKind::Tanktop, GachaKind::Towel, GachaKind::Sweater,
          GachaKind::Hair2, GachaKind::Ninja, GachaKind::Sport, GachaKind::Underwear}) {
        EXPECT_GT(WatchedTable().ValuesOf(k), 0) << GachaKindName(k);
        EXPECT_EQ(SkippedTable().ValuesOf(k), 0) << GachaKindName(k);
    }
    // These counts follow from the boundaries above: 81 to 99 is 19 values, and 41 to 99 is 59.
    EXPECT_EQ(WatchedTable().ValuesOf(GachaKind::Exp), 19);
    EXPECT_EQ(SkippedTable().ValuesOf(GachaKind::Exp), 59);
    // The watched table has one row for each of the 17 kinds. The skipped table lacks the eight
    // kinds checked in the loop, which leaves 9.
    EXPECT_EQ(WatchedTable().rows.size(), 17u);
    EXPECT_EQ(SkippedTable().rows.size(), 9u);
}

TEST_F(GachaTest, TheDrawnPrizeStaysShownForWaktuSecondsOfGameTimeAndNoKeyChanges) {
    Play(AdOutcome::Watched, 23);  // Jacket
    ASSERT_EQ(ShownPrizes(), Names{"Jacket"});
    // The two runs bracket the default waktu of 2: at 1.9 s the prize must still be there, and at
    // 2.05 s it must be gone.
    RunFor(1.9f);
    EXPECT_EQ(ShownPrizes(), Names{"Jacket"});
    RunFor(0.15f);
    EXPECT_EQ(ShownPrizes(), Names{});
    nlohmann::json dump;
    world.Dump(dump);
    // No integer preference exists after the draw and the hiding, so neither step has stored
    // anything under an integer key.
    EXPECT_TRUE(dump["prefs"]["int"].empty()) << dump["prefs"].dump();
}

TEST_F(GachaTest, TimeScaleZeroHoldsThePrizeOnShow) {
    Play(AdOutcome::Skipped, 50);  // Exp
    Time::SetTimeScale(0);
    // Five seconds is well past waktu, so the prize can only survive if its wait counts scaled
    // time.
    RunFor(5);
    EXPECT_EQ(ShownPrizes(), Names{"Exp"});
    Time::SetTimeScale(1);
    // Nearly the whole wait is still left once time runs again, which shows that the halted
    // seconds were not counted.
    RunFor(1.9f);
    EXPECT_EQ(ShownPrizes(), Names{"Exp"});
    RunFor(0.15f);
    EXPECT_EQ(ShownPrizes(), Names{});
}

TEST_F(GachaTest, AKindDrawnAgainIsCutShortByTheFirstSequence) {
    Play(AdOutcome::Watched, 90);  // Exp at about 0 s
    RunFor(1);
    Play(AdOutcome::Skipped, 41);  // Exp again at about 1 s: the first sequence hides it at 2 s
    RunFor(1);
    // The second draw does not extend the first one's time: Exp goes out after only about one
    // second of its second showing.
    EXPECT_EQ(ShownPrizes(), Names{});
    // Exp is already hidden, so the second sequence would have no visible effect unless the prize
    // is switched on again here.
    Object("Prizes/Exp").SetActive(true);  // the second sequence still runs and hides it at 3 s
    RunFor(1.1f);
    EXPECT_EQ(ShownPrizes(), Names{});
}

TEST_F(GachaTest, DifferentKindsRunTheirOwnSequences) {
    Play(AdOutcome::Watched, 0);  // Swimsuit
    RunFor(1);
    Play(AdOutcome::Watched, 99);  // Exp
    EXPECT_EQ(ShownPrizes(), (Names{"Swimsuit", "Exp"}));
    // About 2.05 s have passed for Swimsuit but only 1.05 s for Exp, so just the first is hidden.
    // The next run takes Exp past its own 2 s.
    RunFor(1.05f);
    EXPECT_EQ(ShownPrizes(), Names{"Exp"});
    RunFor(1.05f);
    EXPECT_EQ(ShownPrizes(), Names{});
}

TEST_F(GachaTest, ACompletionForADestroyedMachineIsDropped) {
    GachaDraw::Force([] { return 0; });
    Ads::Get().SetNextOutcome(AdOutcome::Watched);
    Get<Gacha>("Machine").Reward();
    // Play can't be used in this test, because it runs the frame that delivers the completion
    // before the machine could be destroyed.
    DestroyImmediate(&Object("Machine"));  // gone before the video closes
    Frames(2);
    EXPECT_EQ(ShownPrizes(), Names{});
    EXPECT_TRUE(Infos().empty());
    EXPECT_TRUE(Errors().empty());
    // The video itself is still recorded as watched, so the empty logs mean that the completion
    // was dropped, not that it never came. A draw of 0 would have shown Swimsuit.
    EXPECT_EQ(world.transcript().Texts("ad"), (std::vector<std::string>{"rewarded video watched"}));
}

TEST_F(GachaTest, DeactivatingTheMachineDropsTheSequenceAndThePrizeStaysShown) {
    Play(AdOutcome::Watched, 5);  // Bikini
    Object("Machine").SetActive(false);
    Object("Machine").SetActive(true);
    // Three seconds is longer than waktu, so a sequence that survived or resumed on reactivation
    // would have hidden Bikini by now.
    RunFor(3);
    EXPECT_EQ(ShownPrizes(), Names{"Bikini"});
}

TEST_F(GachaTest, AnUnsetPrizeThatIsDrawnIsReportedAndNothingIsShown) {
    Build(MachineScene("Jacket"));
    Frames(1);
    // 20 is the lowest Jacket value in the watched table, so the draw lands on the one field left
    // unset.
    Play(AdOutcome::Watched, 20);
    EXPECT_EQ(ShownPrizes(), Names{});
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "Gacha on 'Machine' (CompleteMethod): unset reference 'Jacket'"}));
    // The machine goes on working.
    Play(AdOutcome::Watched, 28);
    EXPECT_EQ(ShownPrizes(), Names{"Glass"});
}

TEST_F(GachaTest, WithoutAForcedValueTheDrawComesFromTheSeededGenerator) {
    GachaDraw::Unforce();
    std::vector<int> first, second;
    // Seeding with the same number before each run must give the same 5000 values, which shows
    // that the draw depends on the seeded state alone.
    Random::InitState(7);
    for (int i = 0; i < 5000; ++i) first.push_back(GachaDraw::Next());
    Random::InitState(7);
    for (int i = 0; i < 5000; ++i) second.push_back(GachaDraw::Next());
    EXPECT_EQ(first, second);
    // The extremes show that both 0 and 99 can be drawn and nothing outside them, which is the
    // span the tables cover. With 5000 even draws, missing either end is practically impossible,
    // and the fixed seed keeps the result repeatable.
    EXPECT_EQ(*std::min_element(first.begin(), first.end()), 0);
    EXPECT_EQ(*std::max_element(first.begin(), first.end()), 99);
}

TEST_F(GachaTest, TheDumpListsTheDrawsOfTheRunInOrder) {
    Play(AdOutcome::Watched, 61);  // Hair2
    // Lets Hair2 run out before the second draw. The dump's "shown" is the state at the time of
    // the dump, so it is false for Hair2 and true for Hair, drawn one frame earlier.
    RunFor(2.1f);
    Play(AdOutcome::Unavailable, 35);  // Hair
    nlohmann::json dump;
    world.Dump(dump);
    EXPECT_EQ(dump["gacha"],
              nlohmann::json::parse(R"({ "machines": [ { "path": "Machine", "draws": [
        { "completed": true, "table": "watched", "value": 61, "kind": "Hair2", "shown": false },
        { "completed": false, "table": "skipped", "value": 35, "kind": "Hair", "shown": true } ] } ] })"));
    EXPECT_EQ(
        world.transcript().Texts("gacha"),
        (std::vector<std::string>{"Machine: Hair2 (watched 61)", "Machine: Hair (skipped 35)"}));
}

}  // namespace
}  // namespace sg::test

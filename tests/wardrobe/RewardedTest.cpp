// Rewarded videos, interstitials, the no-network notice and the two currencies.
#include <climits>

#include "platform/packages/AdsService.h"
#include "platform/ui/Text.h"
#include "wardrobe/Experience.h"
#include "wardrobe/Rewarded.h"
#include "wardrobe/WardrobeTestSupport.h"

namespace sg::test {
namespace {

// The objects are named differently from the fields that point at them: Exp leads to Coins and
// Dress to Gift. Both start hidden, so a visible one must have been switched on by a completion.
class RewardedTest : public WardrobeTest {
protected:
    // Opens a fresh scene on every call, so a test can call it again to get both rewards hidden
    // and a new Bonus object.
    void Bonus() {
        Build(R"({ "objects": [
            { "name": "Bonus", "components": [ { "component": "Rewarded", "Exp": { "ref": "Coins" }, "Dress": { "ref": "Gift" } } ] },
            { "name": "Coins", "active": false }, { "name": "Gift", "active": false } ] })");
        Frames(1);
    }
    Names ShownRewards() {
        Names out;
        for (const char* n : {"Coins", "Gift"})
            if (Object(n).activeSelf()) out.insert(n);
        return out;
    }
};

TEST_F(RewardedTest, AWatchedVideoShowsDressAndAnyOtherOutcomeShowsExp) {
    struct Case {
        AdOutcome outcome;
        const char* line;
        Names shown;
    };
    // Unavailable is expected to behave exactly like Skipped, including the log line. Despite that
    // line's wording, Coins is shown in both cases.
    const std::vector<Case> cases = {
        {AdOutcome::Watched, "Give reward", {"Gift"}},
        {AdOutcome::Skipped, "Ad skipped -> no reward for you", {"Coins"}},
        {AdOutcome::Unavailable, "Ad skipped -> no reward for you", {"Coins"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Bonus();
        log.entries.clear();
        Ads::Get().SetNextOutcome(c.outcome);
        Get<Rewarded>("Bonus").Reward();
        EXPECT_EQ(ShownRewards(), Names{});  // the outcome arrives at a later frame
        Frames(1);
        EXPECT_EQ(ShownRewards(), c.shown);
        EXPECT_EQ(Infos(), (std::vector<std::string>{c.line}));
        // Unlike a gacha prize, a reward shown here has no time limit, so it must still be active
        // after five seconds.
        RunFor(5);
        EXPECT_EQ(ShownRewards(), c.shown);  // nothing is taken back
    }
}

TEST_F(RewardedTest, TwoRequestsInFlightAreEachHandledAndADestroyedBonusGetsNone) {
    Bonus();
    // Outcomes are queued and used up in request order: the first Reward gets Watched and shows
    // Gift, the second gets Skipped and shows Coins. Both completions arrive in the same frame,
    // and the log keeps their order.
    Ads::Get().SetNextOutcome(AdOutcome::Watched);
    Ads::Get().SetNextOutcome(AdOutcome::Skipped);
    Get<Rewarded>("Bonus").Reward();
    Get<Rewarded>("Bonus").Reward();
    Frames(1);
    EXPECT_EQ(ShownRewards(), (Names{"Coins", "Gift"}));
    EXPECT_EQ(Infos(),
              (std::vector<std::string>{"Give reward", "Ad skipped -> no reward for you"}));

    Bonus();
    // Drops the two lines from the first half, so that the empty Infos below speaks only for the
    // destroyed object.
    log.entries.clear();
    // No outcome is set for this request. The checks hold only if neither branch runs, since
    // either one would log a line and show a reward.
    Get<Rewarded>("Bonus").Reward();
    DestroyImmediate(&Object("Bonus"));
    Frames(2);
    EXPECT_EQ(ShownRewards(), Names{});
    EXPECT_TRUE(Infos().empty());
    EXPECT_TRUE(Errors().empty());
}

TEST_F(RewardedTest, AnUnsetRewardIsReportedAfterTheLogLine) {
    Build(
        R"({ "objects": [ { "name": "Bonus", "components": [ { "component": "Rewarded" } ] } ] })");
    Frames(1);
    // Skipped picks the Exp branch. Dress is unset as well, but only Exp is reported, so a
    // reference is checked when it is needed and not at start.
    Ads::Get().SetNextOutcome(AdOutcome::Skipped);
    Get<Rewarded>("Bonus").Reward();
    Frames(1);
    EXPECT_EQ(Infos(), (std::vector<std::string>{"Ad skipped -> no reward for you"}));
    EXPECT_EQ(
        Errors(),
        (std::vector<std::string>{"Rewarded on 'Bonus' (CompleteMethod): unset reference 'Exp'"}));
}

TEST_F(RewardedTest, AnInterstitialIsRequestedWhenItsObjectStarts) {
    Build(
        R"({ "objects": [ { "name": "Ad", "active": false, "components": [ { "component": "Intersitial" } ] } ] })");
    Frames(1);
    // An inactive object has not started, so no request may have been made yet.
    EXPECT_EQ(Ads::Get().interstitialRequests(), 0);
    Object("Ad").SetActive(true);
    Frames(1);
    // Switching the object off and on does not start it a second time, so the count stays at 1.
    Object("Ad").SetActive(false);
    Object("Ad").SetActive(true);
    Frames(1);
    EXPECT_EQ(Ads::Get().interstitialRequests(), 1);
    EXPECT_EQ(world.transcript().Texts("ad"), (std::vector<std::string>{"interstitial requested"}));
}

TEST_F(RewardedTest, TheNoNetworkNoticeFollowsReachabilityInTheFrameItChanges) {
    Build(R"({ "objects": [
        { "name": "Detector", "components": [ { "component": "InternetConnectionDetector", "takadainternet": { "ref": "Notice" } } ] },
        { "name": "Notice" },
        { "name": "Unwired", "components": [ { "component": "InternetConnectionDetector" } ] } ] })");
    using R = NetworkReachability;
    // Each step pairs a reachability with the expected state of Notice. Notice starts active, so
    // the first step shows it being switched off. The repeated NotReachable checks that it stays
    // on without a change, and carrier data counts as connected.
    const std::vector<std::pair<R, bool>> steps = {{R::ReachableViaLocalAreaNetwork, false},
                                                   {R::NotReachable, true},
                                                   {R::NotReachable, true},
                                                   {R::ReachableViaCarrierDataNetwork, false},
                                                   {R::NotReachable, true},
                                                   {R::ReachableViaLocalAreaNetwork, false}};
    for (size_t i = 0; i < steps.size(); ++i) {
        world.internetReachability = steps[i].first;
        Frames(1);
        EXPECT_EQ(Object("Notice").activeSelf(), steps[i].second) << "step " << i;
    }
    // Unwired has no notice to switch, yet six frames with changing reachability log no error for
    // it. An unset reference is tolerated here, unlike in Rewarded or Experience.
    EXPECT_TRUE(Errors().empty());
}

TEST_F(RewardedTest, MoneyIsChargedAtSetUpAndOnEachAddExpAndMayGoBelowZero) {
    struct Case {
        int before;
        int price;
        int afterStart;
        int afterAddExp;
    };
    // The price is subtracted once at start and once by AddExp, so 10 with a price of 3 goes to 7
    // and then 4, and a negative price adds money. In the last case 0 - INT_MIN wraps back to
    // INT_MIN, and subtracting it again gives 0.
    const std::vector<Case> cases = {
        {0, 1, -1, -2},
        {10, 3, 7, 4},
        {5, 0, 5, 5},
        {0, -2, 2, 4},
        {INT_MIN, 1, INT_MAX, INT_MAX - 1},  // wraps in 32 bits
        {0, INT_MIN, INT_MIN, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + " - " + std::to_string(c.price));
        // The balance must be stored before the scene runs its first frame, because the first
        // charge is taken then.
        PlayerPrefs::SetInt("Money", c.before);
        Build(
            R"({ "objects": [ { "name": "Fee", "components": [ { "component": "BuySomething", "addexp": )" +
            std::to_string(c.price) + " } ] } ] }");
        Frames(1);
        EXPECT_EQ(PlayerPrefs::GetInt("Money"), c.afterStart);
        Get<BuySomething>("Fee").AddExp();
        EXPECT_EQ(PlayerPrefs::GetInt("Money"), c.afterAddExp);
    }
}

TEST_F(RewardedTest, AddExperienceGrantsOncePerSceneLoadAndOnEachAddExp) {
    PlayerPrefs::SetInt("Experience", 3);
    Build(
        R"({ "objects": [ { "name": "Prize", "active": false, "components": [ { "component": "AddExperience", "addexp": 5 } ] } ] })");
    Frames(1);
    EXPECT_EQ(PlayerPrefs::GetInt("Experience"), 3);  // nothing until the object is shown
    // The object is shown twice but grants only at its first start, so 3 becomes 8 and not 13.
    for (int i = 0; i < 2; ++i) {
        Object("Prize").SetActive(true);
        Frames(1);
        Object("Prize").SetActive(false);
        Frames(1);
    }
    EXPECT_EQ(PlayerPrefs::GetInt("Experience"), 8);
    // The object is inactive at this point. A direct AddExp call still grants, and it isn't
    // limited to once.
    Get<AddExperience>("Prize").AddExp();
    EXPECT_EQ(PlayerPrefs::GetInt("Experience"), 13);

    PlayerPrefs::SetInt("Experience", INT_MAX);
    Get<AddExperience>("Prize").AddExp();
    // INT_MAX + 5 wraps in 32 bits: the first unit leads to INT_MIN and the other four are added
    // to that.
    EXPECT_EQ(PlayerPrefs::GetInt("Experience"), INT_MIN + 4);
}

TEST_F(RewardedTest, ExperienceShowsTheStoredValueThenOverwritesItWithItsOwnCount) {
    PlayerPrefs::SetInt("Experience", 57);
    const std::string scene = R"({ "objects": [ { "name": "Stats", "components": [
        { "component": "Experience", "exps": { "ref": "Value", "component": "Text" } } ],
        "children": [ { "name": "Value", "components": [ { "component": "Text" } ] } ] } ] })";
    Build(scene);
    Frames(1);
    EXPECT_EQ(Get<Text>("Stats/Value").text, "57");
    // Clears whatever was logged while the scene started, so the list checked below holds just the
    // two lines written by each AddExp call.
    log.entries.clear();
    Get<Experience>("Stats").AddExp();
    // The component stores its own count of calls, which began at 0, so the 57 is replaced by 1
    // and not raised to 58.
    EXPECT_EQ(PlayerPrefs::GetInt("Experience"), 1);
    Get<Experience>("Stats").AddExp();
    EXPECT_EQ(PlayerPrefs::GetInt("Experience"), 2);
    EXPECT_EQ(Get<Text>("Stats/Value").text, "57");  // not refreshed
    EXPECT_EQ(Infos(), (std::vector<std::string>{"Game saved!", "Game normally saved ",
                                                 "Game saved!", "Game normally saved "}));
    // A new scene load starts the count again.
    Build(scene);
    Frames(1);
    // The text is filled from the preference at start, so it now shows the 2 left by the previous
    // scene. The count does not pick up from there: the next AddExp writes 1 again.
    EXPECT_EQ(Get<Text>("Stats/Value").text, "2");
    Get<Experience>("Stats").AddExp();
    EXPECT_EQ(PlayerPrefs::GetInt("Experience"), 1);
}

TEST_F(RewardedTest, ExperienceWithoutItsTextIsReported) {
    Build(
        R"({ "objects": [ { "name": "Stats", "components": [ { "component": "Experience" } ] } ] })");
    // The reference is needed as soon as the object starts, so one frame is enough for the error
    // and no AddExp call is made.
    Frames(1);
    EXPECT_EQ(Errors(),
              (std::vector<std::string>{"Experience on 'Stats' (Start): unset reference 'exps'"}));
}

}  // namespace
}  // namespace sg::test

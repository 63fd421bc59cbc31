// The ads package stand-in: interstitials, rewarded videos and where their completions run.
#include <atomic>
#include <nlohmann/json.hpp>
#include <thread>

#include "PackagesFixture.h"
#include "platform/log/Log.h"
#include "platform/packages/AdsService.h"

namespace sg {
namespace {

using AdsTest = PackagesTest;

// Asks for a video in its first Update and notes when the completion comes.
struct VideoRequester : Behaviour {
    int updates = 0;
    long long requestFrame = -1;
    long long completionFrame = -1;
    int updatesAtCompletion = -1;
    int completions = 0;
    bool watched = false;
    void Update() override {
        // The post-increment lets just the first Update make a request. Later Updates return here
        // but still raise updates, so its value inside the completion tells how many Updates had
        // run by then.
        if (updates++ > 0) return;
        requestFrame = Time::frameCount();
        // Passing the component as owner matters because the lambda captures this: a completion
        // whose owner is destroyed first is dropped instead of run.
        Ads::Get().ShowRewardedVideo(*this, [this](bool w) {
            ++completions;
            watched = w;
            completionFrame = Time::frameCount();
            updatesAtCompletion = updates;
        });
    }
};

TEST_F(AdsTest, RewardedCompletionArrivesAtTheNextFrameStartNotDuringTheCall) {
    auto& r = world.CreateGameObject("Gacha").AddComponent<VideoRequester>();
    // This frame runs the first Update and so makes the request. Nothing may have been delivered
    // when it ends.
    Frames(1);
    EXPECT_EQ(r.completions, 0) << "the completion ran inside the request";
    Frames(1);
    ASSERT_EQ(r.completions, 1);
    EXPECT_EQ(r.completionFrame, r.requestFrame + 1);
    // updates is 1 after the requesting Update. Had the second frame run Update before delivering,
    // this would read 2.
    EXPECT_EQ(r.updatesAtCompletion, 1)
        << "the completion must come before the next frame's Update";
    EXPECT_TRUE(r.watched);
    Frames(3);
    EXPECT_EQ(r.completions, 1);
}

TEST_F(AdsTest, OutcomeAndTranscriptFollowTheDefaultSetting) {
    struct Case {
        AdOutcome outcome;
        bool watched;
        const char* line;
        int shown;
    };
    const Case cases[] = {
        {AdOutcome::Watched, true, "rewarded video watched", 1},
        {AdOutcome::Skipped, false, "rewarded video skipped", 1},
        {AdOutcome::Unavailable, false, "rewarded video unavailable", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Each case gets its own World, so the transcript and the shown count start empty.
        // Ads::Get() comes after it because the request has to reach the service of w, whose Step
        // delivers the completion and whose transcript is read below.
        World w;
        AdsService& ads = Ads::Get();
        ads.defaultOutcome = c.outcome;
        EXPECT_EQ(ads.IsRewardedVideoReady(), c.outcome != AdOutcome::Unavailable);
        int calls = 0;
        // Starts as the opposite of the expected answer, so a completion that did not pass its
        // value on would fail the check.
        bool got = !c.watched;
        ads.ShowRewardedVideo([&](bool watched) {
            ++calls;
            got = watched;
        });
        EXPECT_EQ(calls, 0);
        w.Step(kDt);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(got, c.watched);
        EXPECT_EQ(w.transcript().Texts("ad"), std::vector<std::string>{c.line});
        // A skipped video still counts as shown, while an unavailable one does not: 1, 1 and 0
        // over the three cases.
        EXPECT_EQ(ads.rewardedShown(), c.shown);
    }
}

TEST_F(AdsTest, NextOutcomesOverrideTheDefaultOncePerVideoInOrder) {
    AdsService& ads = Ads::Get();
    ads.SetNextOutcome(AdOutcome::Skipped);
    ads.SetNextOutcome(AdOutcome::Unavailable);
    // An Unavailable waits second in the queue, but the next video is a Skipped one, so a video is
    // still ready.
    EXPECT_TRUE(ads.IsRewardedVideoReady());
    std::vector<bool> results;
    // Three requests meet two queued outcomes. Skipped and Unavailable both report false, then the
    // queue is empty and the third request falls back to the default, Watched, which reports true.
    for (int i = 0; i < 3; ++i) {
        ads.ShowRewardedVideo([&](bool watched) { results.push_back(watched); });
        Frames(1);
    }
    EXPECT_EQ(results, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(world.transcript().Texts("ad"),
              (std::vector<std::string>{"rewarded video skipped", "rewarded video unavailable",
                                        "rewarded video watched"}));
    // The skipped and the watched video count, the unavailable one does not.
    EXPECT_EQ(ads.rewardedShown(), 2);
}

TEST_F(AdsTest, InterstitialRequestsAreCountedAndWrittenToTheTranscript) {
    AdsService& ads = Ads::Get();
    EXPECT_FALSE(ads.initialized());
    ads.Initialize();
    ads.RequestInterstitial();
    ads.RequestInterstitial();
    EXPECT_TRUE(ads.initialized());
    EXPECT_EQ(ads.interstitialRequests(), 2);
    EXPECT_EQ(world.transcript().Texts("ad"),
              (std::vector<std::string>{"interstitial requested", "interstitial requested"}));

    // The dump has to show the same numbers as the accessors above.
    nlohmann::json dump;
    world.Dump(dump);
    EXPECT_EQ(dump["ads"]["initialized"], true);
    EXPECT_EQ(dump["ads"]["interstitialRequests"], 2);
    EXPECT_EQ(dump["ads"]["rewardedShown"], 0);
}

// The test makes no call to Ads::Get(), so the section has to come from the world itself and not
// from a first use of the service.
TEST_F(AdsTest, DumpHasTheAdsSectionBeforeAnyAdIsAskedFor) {
    nlohmann::json dump;
    world.Dump(dump);
    ASSERT_TRUE(dump.contains("ads"));
    EXPECT_EQ(dump["ads"]["initialized"], false);
    EXPECT_EQ(dump["ads"]["interstitialRequests"], 0);
}

// A network that reports from a thread of its own.
class ThreadedBackend : public AdsBackend {
public:
    explicit ThreadedBackend(bool watched) : watched_(watched) {}
    // Destroying a std::thread that is still joinable ends the program, and the thread also uses
    // this object's members, so it must have finished first.
    ~ThreadedBackend() override { Join(); }
    void ShowRewarded(std::function<void(bool)> done) override {
        // The callback is moved into the thread's closure so that it outlives this call. The
        // backend itself is captured as a plain pointer, which holds because the destructor waits
        // for the thread.
        thread_ = std::thread([done = std::move(done), this] {
            reporter = std::this_thread::get_id();
            done(watched_);
            done(!watched_);  // a second report of the same video is ignored
        });
    }
    void Join() {
        // joinable() is false before a thread starts and after it has been joined, so the test can
        // join early and the destructor can still call this.
        if (thread_.joinable()) thread_.join();
    }
    // Written on the network thread without a lock, so read it only after Join(), which orders the
    // write before the read.
    std::thread::id reporter;

private:
    bool watched_;
    std::thread thread_;
};

TEST_F(AdsTest, BackendReportingFromAnotherThreadCompletesOnTheMainThreadAtAFrameStart) {
    auto backend = std::make_unique<ThreadedBackend>(false);
    // Ownership moves to the service at SetBackend, so this plain pointer is kept to reach Join()
    // and reporter afterwards.
    ThreadedBackend* net = backend.get();
    AdsService& ads = Ads::Get();
    ads.SetBackend(std::move(backend));

    // Atomic because a completion delivered on the wrong thread would write it from there.
    std::atomic<int> calls{0};
    std::thread::id ranOn;
    bool watched = true;
    ads.ShowRewardedVideo([&](bool w) {
        ++calls;
        ranOn = std::this_thread::get_id();
        watched = w;
    });
    // Once the thread is joined both reports have been made, so the next checks do not depend on
    // timing: no call yet, and one pending completion for two reports.
    net->Join();
    EXPECT_NE(net->reporter, std::this_thread::get_id());
    EXPECT_EQ(calls.load(), 0) << "the completion ran on the network's thread";
    EXPECT_EQ(ads.pendingCompletions(), 1);

    Frames(1);
    ASSERT_EQ(calls.load(), 1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    // The first report, false, wins. Had the second replaced it, watched would be true and the
    // transcript line would differ.
    EXPECT_FALSE(watched);
    EXPECT_EQ(world.transcript().Texts("ad"), std::vector<std::string>{"rewarded video skipped"});
    Frames(2);
    EXPECT_EQ(calls.load(), 1);
}

TEST_F(AdsTest, CompletionForAnOwnerDestroyedBeforeItArrivesIsDropped) {
    GameObject& go = world.CreateGameObject("Gacha");
    auto& owner = go.AddComponent<Behaviour>();
    int calls = 0;
    // The owned completion adds 1 and the ownerless one adds 10, so the sum tells which of them
    // ran: 10 means the ownerless one alone, 11 would mean both.
    Ads::Get().ShowRewardedVideo(owner, [&](bool) { ++calls; });
    Ads::Get().ShowRewardedVideo([&](bool) { calls += 10; });  // no owner: always delivered
    world.DestroyImmediate(&go);
    Frames(1);
    EXPECT_EQ(calls, 10);
    EXPECT_EQ(Ads::Get().pendingCompletions(), 0);
}

TEST_F(AdsTest, FailingCompletionIsLoggedAndTheFrameGoesOn) {
    ScopedLogCapture log;
    int later = 0;
    // The throwing completion is queued first, so later reaches 1 only if its exception is caught
    // before the next completion's turn.
    Ads::Get().ShowRewardedVideo([](bool) { throw PlatformError("unset reference 'Dress'"); });
    Ads::Get().ShowRewardedVideo([&](bool) { ++later; });
    Frames(1);
    EXPECT_EQ(later, 1);
    EXPECT_TRUE(log.Contains("rewarded video completion: unset reference 'Dress'"));
}

}  // namespace
}  // namespace sg

// Rewarded-video completions reported by a network from many threads at once: each reaches the
// game once, at a frame start on the main thread. Needs only the engine core, so that the `tsan`
// preset builds it on its own (test_ads_threads) under ThreadSanitizer.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "platform/core/World.h"
#include "platform/packages/AdsService.h"

namespace sg {
namespace {

class AdsConcurrencyTest : public ::testing::Test {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0f / 60.0f);
    }
    World world;
};

// Keeps every video's report callback for the test's threads to call.
class CollectingBackend : public AdsBackend {
public:
    void ShowRewarded(std::function<void(bool)> done) override {
        reports.push_back(std::move(done));
    }
    std::vector<std::function<void(bool)>> reports;
};

// Written by the completions, which must all run on the main thread.
struct Tally {
    std::thread::id mainThread;
    std::vector<int> deliveries;
    int delivered = 0;
    int offMainThread = 0;
};

TEST_F(AdsConcurrencyTest, CompletionsFromEightThreadsAreEachDeliveredOnceOnTheMainThread) {
    constexpr int kThreads = 8;
    constexpr int kPerThread = 100'000;
    constexpr int kVideos = kThreads * kPerThread;

    auto backend = std::make_unique<CollectingBackend>();
    CollectingBackend* network = backend.get();
    AdsService& ads = Ads::Get();
    ads.SetBackend(std::move(backend));

    Tally tally;
    tally.mainThread = std::this_thread::get_id();
    tally.deliveries.assign(kVideos, 0);
    for (int i = 0; i < kVideos; ++i) {
        Tally* t = &tally;
        ads.ShowRewardedVideo([t, i](bool) {
            ++t->deliveries[i];
            ++t->delivered;
            if (std::this_thread::get_id() != t->mainThread) ++t->offMainThread;
        });
    }
    ASSERT_EQ(network->reports.size(), static_cast<size_t>(kVideos));

    // Thread n reports its own share of the videos and, at the same moment, thread n+1 reports
    // the same ones again with the other outcome: only the first report of a video counts.
    std::atomic<bool> go{false};
    std::atomic<int> finished{0};
    std::vector<std::thread> threads;
    for (int n = 0; n < kThreads; ++n) {
        threads.emplace_back([&, n] {
            while (!go.load()) std::this_thread::yield();
            const int own = n * kPerThread;
            const int neighbour = ((n + kThreads - 1) % kThreads) * kPerThread;
            for (int k = 0; k < kPerThread; ++k) {
                network->reports[own + k](true);
                network->reports[neighbour + k](false);
            }
            ++finished;
        });
    }
    go = true;
    // The game goes on while the network reports: completions arrive at frame starts meanwhile.
    while (finished.load() < kThreads) Frames(1);
    for (std::thread& t : threads) t.join();
    Frames(2);

    EXPECT_EQ(tally.offMainThread, 0);
    EXPECT_EQ(tally.delivered, kVideos);
    int notOnce = 0;
    for (int count : tally.deliveries) notOnce += count != 1;
    EXPECT_EQ(notOnce, 0) << "videos delivered other than once";
    EXPECT_EQ(ads.pendingCompletions(), 0);
    EXPECT_EQ(ads.rewardedShown(), kVideos);
    EXPECT_EQ(world.transcript().Texts("ad").size(), static_cast<size_t>(kVideos));
}

}  // namespace
}  // namespace sg

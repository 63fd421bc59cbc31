#pragma once
// The ads package stand-in: initialisation, interstitials (fire and forget) and rewarded videos
// whose completion reports whether the video was watched to the end.
//
// Completions never run inside the request: they are queued and delivered at the start of a
// later frame, on the thread that runs the behaviours, also when a backend reports from a thread
// of its own. Without a backend the outcome is the next one set with SetNextOutcome (the play
// script's `ad watched` / `ad skipped` / `ad unavailable`), else `defaultOutcome`.
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/WorldSystem.h"

namespace sg {

class Component;

enum class AdOutcome { Watched, Skipped, Unavailable };

// An advertising network. ShowRewarded may call `done` from any thread, at most once counts.
class AdsBackend {
public:
    virtual ~AdsBackend();
    virtual void ShowRewarded(std::function<void(bool watched)> done) = 0;
};

class AdsService : public WorldSystem {
public:
    explicit AdsService(World& world);
    ~AdsService() override;

    void Initialize();
    bool initialized() const { return initialized_; }

    // Counted and written to the transcript (kind "ad"); whether one shows is the network's affair.
    void RequestInterstitial();

    // `onComplete(watched)` runs at a later frame start. The overload with an owner drops the
    // completion when the owner has been destroyed by then (a scene change between request and
    // completion), instead of calling into a dead behaviour.
    void ShowRewardedVideo(std::function<void(bool watched)> onComplete);
    void ShowRewardedVideo(Component& owner, std::function<void(bool watched)> onComplete);
    bool IsRewardedVideoReady() const;

    // Outcomes for the coming videos, used one per video in the order they were set; after them
    // `defaultOutcome` holds again. Ignored while a backend is set (the network decides).
    void SetNextOutcome(AdOutcome outcome);
    AdOutcome defaultOutcome = AdOutcome::Watched;

    void SetBackend(std::unique_ptr<AdsBackend> backend);

    int interstitialRequests() const { return interstitialRequests_; }
    int rewardedShown() const { return rewardedShown_; }
    // Completions waiting for a frame start (tests).
    int pendingCompletions() const;

    void OnFrameStart() override;
    // The dump's "ads" section; present also when no ad was ever asked for.
    static void DumpSection(const World& world, nlohmann::json& section);

private:
    struct Completion {
        std::function<void(bool)> onComplete;
        Ref<Object> owner;
        bool hasOwner = false;
        AdOutcome outcome = AdOutcome::Watched;
        long long notBefore = 0;  // first frame that may deliver it
    };
    // Shared with backend callbacks, which may outlive the service on another thread.
    struct Mailbox {
        std::mutex mutex;
        std::vector<Completion> items;
    };

    void Request(std::function<void(bool)> onComplete, Ref<Object> owner, bool hasOwner);
    void Deliver(Completion& c);

    bool initialized_ = false;
    int interstitialRequests_ = 0;
    int rewardedShown_ = 0;
    std::deque<AdOutcome> nextOutcomes_;
    std::unique_ptr<AdsBackend> backend_;
    std::shared_ptr<Mailbox> mailbox_;
};

struct Ads {
    static AdsService& Get();
};

}  // namespace sg

/*
 * Queues the outcome of each rewarded video and hands it to the caller at a later frame start. A
 * request builds a Completion; either the backend's callback or the scripted outcome fills it in
 * and puts it in the mailbox. OnFrameStart takes out those that are due and Deliver writes the
 * transcript and calls back. The mailbox mutex guards the queue alone, because a backend may
 * answer from its own thread, while the counters and scripted outcomes are touched without a lock.
 */
#include "platform/packages/AdsService.h"

#include <atomic>
#include <exception>
#include <nlohmann/json.hpp>

#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace sg {

namespace {
const char* OutcomeLine(AdOutcome outcome) {
    switch (outcome) {
        case AdOutcome::Watched:
            return "rewarded video watched";
        case AdOutcome::Skipped:
            return "rewarded video skipped";
        case AdOutcome::Unavailable:
            return "rewarded video unavailable";
    }
    // Reached just for a value outside the enum.
    return "rewarded video skipped";
}
}  // namespace

AdsBackend::~AdsBackend() = default;

AdsService::AdsService(World& world) : WorldSystem(world), mailbox_(std::make_shared<Mailbox>()) {}

// mailbox_ is declared last and so destroyed first: a callback that comes while the backend is
// being torn down finds the mailbox gone and drops its result.
AdsService::~AdsService() = default;

void AdsService::Initialize() { initialized_ = true; }

void AdsService::RequestInterstitial() {
    ++interstitialRequests_;
    world().transcript().Add("ad", "interstitial requested");
}

void AdsService::ShowRewardedVideo(std::function<void(bool)> onComplete) {
    Request(std::move(onComplete), Ref<Object>(), false);
}

void AdsService::ShowRewardedVideo(Component& owner, std::function<void(bool)> onComplete) {
    Request(std::move(onComplete), Ref<Object>(&owner), true);
}

bool AdsService::IsRewardedVideoReady() const {
    if (backend_) return true;
    // Peeks without removing, so asking does not use up a scripted outcome.
    AdOutcome next = nextOutcomes_.empty() ? defaultOutcome : nextOutcomes_.front();
    return next != AdOutcome::Unavailable;
}

void AdsService::SetNextOutcome(AdOutcome outcome) { nextOutcomes_.push_back(outcome); }

void AdsService::SetBackend(std::unique_ptr<AdsBackend> backend) { backend_ = std::move(backend); }

int AdsService::pendingCompletions() const {
    // A video the backend has not yet answered is not counted, as it enters the mailbox with the
    // answer.
    std::lock_guard<std::mutex> lock(mailbox_->mutex);
    return static_cast<int>(mailbox_->items.size());
}

void AdsService::Request(std::function<void(bool)> onComplete, Ref<Object> owner, bool hasOwner) {
    Completion c;
    c.onComplete = std::move(onComplete);
    c.owner = owner;
    c.hasOwner = hasOwner;
    // Never the frame of the request: the caller must not see its completion re-entrantly.
    c.notBefore = world().time().frameCount + 1;

    if (backend_) {
        ++rewardedShown_;
        // Copies of the std::function must share one flag, hence the shared pointer; the atomic
        // exchange lets the first answer through and ignores repeats, even from two threads.
        auto once = std::make_shared<std::atomic<bool>>(false);
        // Weak, so a pending callback does not keep the mailbox alive after the service has gone.
        std::weak_ptr<Mailbox> box = mailbox_;
        backend_->ShowRewarded([box, once, c = std::move(c)](bool watched) mutable {
            if (once->exchange(true)) return;
            auto mailbox = box.lock();
            if (!mailbox) return;
            c.outcome = watched ? AdOutcome::Watched : AdOutcome::Skipped;
            std::lock_guard<std::mutex> lock(mailbox->mutex);
            mailbox->items.push_back(std::move(c));
        });
        return;
    }

    if (!nextOutcomes_.empty()) {
        c.outcome = nextOutcomes_.front();
        nextOutcomes_.pop_front();
    } else {
        c.outcome = defaultOutcome;
    }
    // A scripted unavailable video is not counted as shown, whereas the backend path counts at the
    // request.
    if (c.outcome != AdOutcome::Unavailable) ++rewardedShown_;
    std::lock_guard<std::mutex> lock(mailbox_->mutex);
    mailbox_->items.push_back(std::move(c));
}

void AdsService::OnFrameStart() {
    std::vector<Completion> due;
    {
        std::lock_guard<std::mutex> lock(mailbox_->mutex);
        if (mailbox_->items.empty()) return;
        long long frame = world().time().frameCount;
        std::vector<Completion> later;
        // Requested in frame 10, a completion has notBefore 11 and stays queued until then. Both
        // lists keep the queue's order.
        for (Completion& c : mailbox_->items) {
            if (c.notBefore <= frame)
                due.push_back(std::move(c));
            else
                later.push_back(std::move(c));
        }
        mailbox_->items = std::move(later);
    }
    // Run outside the lock: a completion may ask for another video.
    for (Completion& c : due) Deliver(c);
}

void AdsService::Deliver(Completion& c) {
    world().transcript().Add("ad", OutcomeLine(c.outcome));
    // hasOwner tells a request made without an owner from one whose owner has been destroyed; both
    // have an empty reference. The transcript line is written in either case.
    if (c.hasOwner && !c.owner) return;
    if (!c.onComplete) return;
    // An exception is logged here so that the other completions due this frame still run.
    try {
        c.onComplete(c.outcome == AdOutcome::Watched);
    } catch (const std::exception& e) {
        Debug::LogError(std::string("rewarded video completion: ") + e.what());
    } catch (...) {
        Debug::LogError("rewarded video completion: unknown error");
    }
}

void AdsService::DumpSection(const World& world, nlohmann::json& section) {
    // Without the service the section still gets its fields, as false and zeros.
    const AdsService* ads = world.FindService<AdsService>();
    section["initialized"] = ads ? ads->initialized_ : false;
    section["interstitialRequests"] = ads ? ads->interstitialRequests_ : 0;
    section["rewardedShown"] = ads ? ads->rewardedShown_ : 0;
}

AdsService& Ads::Get() { return World::Current().Service<AdsService>(); }

}  // namespace sg

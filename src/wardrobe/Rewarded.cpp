/*
 * Turns ad results and the network state into objects of the scene being shown or hidden. A
 * rewarded video reports back through a callback, which picks one of two objects to activate. An
 * interstitial is requested when its object starts, and no result is taken from it. The network
 * notice is brought in line with the current state on each update. The three behaviours share no
 * state, and each has a Describe that registers its type.
 */
#include "wardrobe/Rewarded.h"

#include <exception>

#include "platform/packages/AdsService.h"

namespace sg {

// ---- Rewarded ----

void Rewarded::Reward() {
    // Tied to this behaviour: a completion that arrives after it was destroyed is dropped.
    Ads::Get().ShowRewardedVideo(*this, [this](bool completed) {
        // An exception from CompleteMethod is logged here, so it does not pass into the ads code
        // that invoked the callback.
        try {
            CompleteMethod(completed);
        } catch (const std::exception& e) {
            Debug::LogError(LogPrefix() + " (CompleteMethod): " + e.what());
        }
    });
}

// Reached through the callback that Reward hands over. Each branch logs before it activates its
// object, so the message is written even when SetActive throws.
void Rewarded::CompleteMethod(bool completed) {
    if (completed) {
        Debug::Log("Give reward");
        Dress->SetActive(true);
    } else {
        Debug::Log("Ad skipped -> no reward for you");
        Exp->SetActive(true);
    }
}

// Reward is the one operation registered; CompleteMethod stays private and runs on a video's
// result.
void Rewarded::Describe(Registry& r) {
    r.Component<Rewarded>("Rewarded")
        .Base<Behaviour>()
        .Doc(
            "A fixed reward after a rewarded video: Reward shows one; watched to the end it logs "
            "\"Give reward\" and shows Dress, otherwise \"Ad skipped -> no reward for you\" and "
            "shows Exp. Nothing is hidden later and no key is written.")
        .Field("Exp", &Rewarded::Exp, "the consolation object shown after a skipped video")
        .Field("Dress", &Rewarded::Dress, "the object shown after a video watched to the end")
        .Field("kostum1", &Rewarded::kostum1, "a key name kept for old scenes; unused")
        .Field("kostum2", &Rewarded::kostum2, "a key name kept for old scenes; unused")
        .Op("Reward", &Rewarded::Reward);
}

// ---- Intersitial ----

void Intersitial::Start() { Ads::Get().RequestInterstitial(); }

void Intersitial::Describe(Registry& r) {
    r.Component<Intersitial>("Intersitial")
        .Base<Behaviour>()
        .Doc("Requests an interstitial (fire and forget) before its first frame.");
}

// ---- InternetConnectionDetector ----

void InternetConnectionDetector::Update() { CheckInternetConnection(); }

void InternetConnectionDetector::CheckInternetConnection() {
    GameObject* notice = takadainternet.Get();
    if (!notice) return;
    // Carrier data and a local network both count as online; NotReachable alone means offline.
    bool offline = Application::internetReachability() == NetworkReachability::NotReachable;
    // SetActive is called on a change only. Going offline with the notice hidden compares false
    // with true and shows it; the next frame compares true with true and does nothing.
    if (notice->activeSelf() != offline) notice->SetActive(offline);
}

void InternetConnectionDetector::Describe(Registry& r) {
    r.Component<InternetConnectionDetector>("InternetConnectionDetector")
        .Base<Behaviour>()
        .Doc(
            "Every frame: shows takadainternet while the device has no network and hides it as "
            "soon as carrier data or a local network is reachable. Unset: does nothing.")
        .Field("takadainternet", &InternetConnectionDetector::takadainternet,
               "the notice shown while there is no connection (optional)");
}

}  // namespace sg

/*
 * Reopens the saved scene after a game over, with sceneNew as the fallback. Load reads the saved
 * name, requests an interstitial, drops a name the build does not have and then loads.
 */
#include "state/Gameovers.h"

#include "platform/core/Behaviour.h"
#include "platform/packages/AdsService.h"
#include "state/SceneFlow.h"

namespace sg {

void Gameovers::Load() {
    std::string target = PlayerPrefs::GetString(sceneflow::kSceneName);
    Ads::Get().RequestInterstitial();
    Debug::Log("Game loaded!");
    Debug::Log("Game Loaded ");
    // A saved name that no longer opens would leave the player on the game-over panel for good.
    if (!target.empty() && !SceneManager::IsInBuild(target)) {
        Debug::LogWarning(LogPrefix() + ": the saved scene '" + target +
                          "' is not in the build; opening '" + sceneNew + "' instead");
        // Empty is the shared signal for the fallback, so a rejected name and a missing save end
        // the same way.
        target.clear();
    }
    // sceneNew is loaded as it stands, so it has to name a scene in the build.
    SceneManager::LoadScene(target.empty() ? sceneNew : target);
}

void Gameovers::Describe(Registry& r) {
    r.Component<Gameovers>("Gameovers")
        .Base<Behaviour>()
        .Doc("After a game over: reopens the saved scene directly (requests an interstitial).")
        .Field("sceneNew", &Gameovers::sceneNew, "scene opened when nothing is saved")
        .Names(FieldRole::Scene)
        .Op("Load", &Gameovers::Load);
}

}  // namespace sg

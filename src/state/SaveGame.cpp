/*
 * Saves progress as a single string, the active scene's name, and flushes it at once. Start and
 * Save both go through StoreScene and hand its result to Report, which logs either success or an
 * error.
 */
#include "state/SaveGame.h"

#include "platform/core/Behaviour.h"
#include "platform/packages/AdsService.h"
#include "state/SceneFlow.h"

namespace sg {

void SaveGame::Start() { Report(StoreScene()); }

void SaveGame::Save() {
    bool flushed = StoreScene();
    // Requested after the flush, so storing the scene does not depend on the ad.
    Ads::Get().RequestInterstitial();
    Report(flushed);
}

bool SaveGame::StoreScene() {
    PlayerPrefs::SetString(sceneflow::kSceneName, sceneflow::ActiveSceneName());
    return PlayerPrefs::Save();
}

void SaveGame::Report(bool flushed) {
    // A save that did not reach the file must not tell the player it did.
    if (!flushed) {
        Debug::LogError("Game not saved: the preference file could not be written");
        return;
    }
    Debug::Log("Game saved!");
    Debug::Log("Game normally saved ");
}

void SaveGame::Describe(Registry& r) {
    r.Component<SaveGame>("SaveGame")
        .Base<Behaviour>()
        .Doc("Stores the active scene's name under 'sceneName' when the scene starts and on Save.")
        .Op("Save", &SaveGame::Save);
}

}  // namespace sg

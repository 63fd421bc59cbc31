/*
 * Handles four kinds of button that open the scene passed to them and open nothing for an empty
 * name. They differ in what happens before or after that check, so the order of lines in each
 * handler matters. ButtonScene also leaves a second scene name in the preferences for the loading
 * scene to pick up.
 */
#include "state/SceneButtons.h"

#include "platform/core/Behaviour.h"
#include "platform/packages/AdsService.h"
#include "state/SceneFlow.h"

namespace sg {

void ButtonScene::LoadScene(std::string sceneName) {
    if (sceneName.empty()) return;
    // Stored before the change so the loading scene can find it. With newGameSceneName "Level1",
    // LoadScene("LoadingScreen") stores "Level1" and opens LoadingScreen, which goes on to Level1.
    PlayerPrefs::SetString(sceneflow::kSceneToLoad, newGameSceneName);
    SceneManager::LoadScene(sceneName);
}

void ButtonScenez::LoadScene(std::string sceneName) {
    // Stands ahead of the empty check on purpose of behaviour: below it, this handler would equal
    // ChangeSceneAds.
    Ads::Get().RequestInterstitial();
    if (sceneName.empty()) return;
    SceneManager::LoadScene(sceneName);
}

void ChangeSceneAds::LoadScene(std::string sceneName) {
    // Returning here also skips the ad request.
    if (sceneName.empty()) return;
    Ads::Get().RequestInterstitial();
    SceneManager::LoadScene(sceneName);
}

void UIButtonScenes::LoadScene(std::string sceneName) {
    if (sceneName.empty()) return;
    SceneManager::LoadScene(sceneName);
}

void ButtonScene::Describe(Registry& r) {
    r.Component<ButtonScene>("ButtonScene")
        .Base<Behaviour>()
        .Doc(
            "New game: LoadScene(name) stores newGameSceneName under 'sceneToLoad' and opens name.")
        .Field("newGameSceneName", &ButtonScene::newGameSceneName,
               "first play scene, for the loading scene")
        .Names(FieldRole::Scene)
        .Op("LoadScene", &ButtonScene::LoadScene);
}

void ButtonScenez::Describe(Registry& r) {
    r.Component<ButtonScenez>("ButtonScenez")
        .Base<Behaviour>()
        .Doc("LoadScene(name): requests an interstitial, then opens name unless it is empty.")
        .Op("LoadScene", &ButtonScenez::LoadScene);
}

void ChangeSceneAds::Describe(Registry& r) {
    r.Component<ChangeSceneAds>("ChangeSceneAds")
        .Base<Behaviour>()
        .Doc("LoadScene(name): unless name is empty, requests an interstitial and opens name.")
        .Op("LoadScene", &ChangeSceneAds::LoadScene);
}

void UIButtonScenes::Describe(Registry& r) {
    r.Component<UIButtonScenes>("UIButtonScenes")
        .Base<Behaviour>()
        .Doc("LoadScene(name): opens name unless it is empty.")
        .Op("LoadScene", &UIButtonScenes::LoadScene);
}

}  // namespace sg

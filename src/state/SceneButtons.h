#pragma once
// Buttons that open the scene named by their argument. They differ only in what they do
// besides: ButtonScene hands a new game to the loading scene, ButtonScenez and ChangeSceneAds
// request an interstitial (ButtonScenez also for an empty name).
#include <string>

#include "platform/core/Behaviour.h"

namespace sg {

class Registry;

// The new-game button: LoadScene("LoadingScreen") makes the loading scene open newGameSceneName.
class ButtonScene : public Behaviour {
public:
    std::string newGameSceneName;

    void LoadScene(std::string sceneName);

    static void Describe(Registry& r);
};

class ButtonScenez : public Behaviour {
public:
    void LoadScene(std::string sceneName);

    static void Describe(Registry& r);
};

class ChangeSceneAds : public Behaviour {
public:
    void LoadScene(std::string sceneName);

    static void Describe(Registry& r);
};

class UIButtonScenes : public Behaviour {
public:
    void LoadScene(std::string sceneName);

    static void Describe(Registry& r);
};

}  // namespace sg

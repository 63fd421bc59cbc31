#include "state/SceneFlow.h"

#include "platform/core/Behaviour.h"

namespace sg::sceneflow {

std::string ActiveSceneName() { return SceneManager::GetActiveScene().name; }

bool IsInBuild(const std::string& sceneName) { return SceneManager::IsInBuild(sceneName); }

bool Flush() { return PlayerPrefs::Save(); }

int AddToInt(const std::string& key, int delta) {
    int value = Mathf::WrappingAdd(PlayerPrefs::GetInt(key), delta);
    PlayerPrefs::SetInt(key, value);
    return value;
}

}  // namespace sg::sceneflow

/*
 * Reads the active scene's name and adds to integer preferences, leaving any flush to the caller.
 */
#include "state/SceneFlow.h"

#include "platform/core/Behaviour.h"

namespace sg::sceneflow {

std::string ActiveSceneName() { return SceneManager::GetActiveScene().name; }

int AddToInt(const std::string& key, int delta) {
    int value = Mathf::WrappingAdd(PlayerPrefs::GetInt(key), delta);
    PlayerPrefs::SetInt(key, value);
    return value;
}

}  // namespace sg::sceneflow

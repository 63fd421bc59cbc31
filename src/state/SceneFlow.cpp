#include "state/SceneFlow.h"

#include <cstdint>

#include "platform/core/PlayerPrefs.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/prefs/PrefsStore.h"

namespace sg::sceneflow {

std::string ActiveSceneName() { return SceneManager::GetActiveScene().name; }

bool IsInBuild(const std::string& sceneName) {
    return World::Current().scenes().Find(sceneName) != nullptr;
}

bool Flush() { return World::Current().prefs().Save(); }

int AddToInt(const std::string& key, int delta) {
    uint32_t sum = static_cast<uint32_t>(PlayerPrefs::GetInt(key)) + static_cast<uint32_t>(delta);
    int value = static_cast<int>(sum);
    PlayerPrefs::SetInt(key, value);
    return value;
}

}  // namespace sg::sceneflow

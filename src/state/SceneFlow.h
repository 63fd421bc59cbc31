#pragma once
// What the scene-flow behaviours share: the preference keys of the hand-off between scenes, the
// scene names the code opens by default, and small helpers over the store and the build list.
#include <string>

namespace sg::sceneflow {

// Preference keys.
inline constexpr const char* kSceneName = "sceneName";      // the saved scene
inline constexpr const char* kSceneToLoad = "sceneToLoad";  // hand-off to the loading scene
inline constexpr const char* kSaved = "Saved";
inline constexpr const char* kMusicValue = "musicValue";

// Scene names opened by default.
inline constexpr const char* kLoadingScreen = "LoadingScreen";
inline constexpr const char* kStart = "Start";
inline constexpr const char* kMainMenu = "MainMenu";

std::string ActiveSceneName();
// Read, add, write; the key's value wraps around at the 32-bit limits.
int AddToInt(const std::string& key, int delta);

}  // namespace sg::sceneflow

/*
 * Continues a saved game by way of the loading scene. Both classes read the saved scene name,
 * choose a target and give it to OpenThroughLoader, which leaves it in the store for the loading
 * scene. LoadGames has one step more: it first looks the name up among the replaced scenes. With
 * nothing saved, both use starter.
 */
#include "state/LoadGame.h"

#include "platform/core/Behaviour.h"
#include "state/SceneFlow.h"

namespace sg {

namespace {

std::string ReadSavedScene() {
    std::string saved = PlayerPrefs::GetString(sceneflow::kSceneName);
    Debug::Log("Game loaded!");
    Debug::Log("Game Loaded ");
    return saved;
}

// The target is stored before the load, since the loading scene takes its destination from this
// key.
void OpenThroughLoader(const std::string& target, const std::string& loader) {
    PlayerPrefs::SetString(sceneflow::kSceneToLoad, target);
    SceneManager::LoadScene(loader);
}

}  // namespace

void LoadGame::Load() {
    std::string saved = ReadSavedScene();
    OpenThroughLoader(saved.empty() ? starter : saved, loader);
}

// Names are compared exactly, case included. An empty name also gives "", so the caller has to
// test for a missing save itself.
std::string LoadGames::Remapped(const std::string& savedName) {
    if (savedName == "Morning") return "Home";
    if (savedName == "Night") return "Home";
    if (savedName == "SchoolNight") return "School";
    return "";
}

void LoadGames::Load() {
    std::string saved = ReadSavedScene();
    // A mapped name wins; otherwise the saved one stands. "Night" opens Home, "School" has no
    // mapping and opens School, and an empty save opens starter.
    if (std::string mapped = Remapped(saved); !mapped.empty())
        return OpenThroughLoader(mapped, loader);
    OpenThroughLoader(saved.empty() ? starter : saved, loader);
}

void LoadGame::Describe(Registry& r) {
    r.Component<LoadGame>("LoadGame")
        .Base<Behaviour>()
        .Doc("Continue: opens the saved scene through the loading scene.")
        .Field("starter", &LoadGame::starter, "scene opened when nothing is saved")
        .Names(FieldRole::Scene)
        .Field("loader", &LoadGame::loader, "the loading scene")
        .Names(FieldRole::Scene)
        .Op("Load", &LoadGame::Load);
}

void LoadGames::Describe(Registry& r) {
    r.Component<LoadGames>("LoadGames")
        .Base<Behaviour>()
        .Doc(
            "Continue with old saves mapped: Morning and Night open Home, SchoolNight opens "
            "School.")
        .Field("starter", &LoadGames::starter, "scene opened when nothing is saved")
        .Names(FieldRole::Scene)
        .Field("loader", &LoadGames::loader, "the loading scene")
        .Names(FieldRole::Scene)
        .Op("Load", &LoadGames::Load);
}

}  // namespace sg

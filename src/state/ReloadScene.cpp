/*
 * Opens a scene in two ways: on request, by the name held in a field, or unasked, by reloading the
 * active scene after a delay. The delayed class does its work in a coroutine started from Start.
 */
#include "state/ReloadScene.h"

#include "platform/core/Behaviour.h"

namespace sg {

void ReloadScene::ChangeMap() { SceneManager::LoadScene(teleportToMap); }

void ReloadScene::Describe(Registry& r) {
    r.Component<ReloadScene>("ReloadScene")
        .Base<Behaviour>()
        .Doc("Opens teleportToMap on ChangeMap.")
        .Field("teleportToMap", &ReloadScene::teleportToMap, "scene to open")
        .Names(FieldRole::Scene)
        .Op("ChangeMap", &ReloadScene::ChangeMap);
}

namespace delayed {

void ReloadScene::Start() { StartCoroutine(ReloadAfterDelay()); }

Routine ReloadScene::ReloadAfterDelay() {
    co_await Seconds(delay);
    // Read after the wait, so the index belongs to the scene active now, not at Start.
    SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex);
}

void ReloadScene::Describe(Registry& r) {
    r.Component<ReloadScene>("Delayed.ReloadScene")
        .Base<Behaviour>()
        .Doc(
            "The delayed ReloadScene: `delay` seconds after the scene starts, reopens the open "
            "scene.")
        .Field("delay", &ReloadScene::delay, "seconds of scaled time before the reload");
}

}  // namespace delayed
}  // namespace sg

/*
 * Opens one configured scene, either when the wait begun by Start runs out or at once through
 * ChangeMap. Both paths read teleportToMap at the moment of loading, so changing the field during
 * the wait changes the destination.
 */
#include "state/ChangeScene.h"

#include "platform/core/Behaviour.h"

namespace sg {

void ChangeScene::Start() { StartCoroutine(ChangeAfterDelay()); }

Routine ChangeScene::ChangeAfterDelay() {
    co_await Seconds(delay);
    SceneManager::LoadScene(teleportToMap);
}

void ChangeScene::ChangeMap() { SceneManager::LoadScene(teleportToMap); }

void ChangeScene::Describe(Registry& r) {
    r.Component<ChangeScene>("ChangeScene")
        .Base<Behaviour>()
        .Doc("Opens teleportToMap `delay` seconds after the scene starts, or at once on ChangeMap.")
        .Field("teleportToMap", &ChangeScene::teleportToMap, "scene to open")
        .Names(FieldRole::Scene)
        .Field("delay", &ChangeScene::delay, "seconds of scaled time before the change")
        .Op("ChangeMap", &ChangeScene::ChangeMap);
}

}  // namespace sg

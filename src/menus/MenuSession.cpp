/*
 * Carries a menu choice over into the scene it opens. Awake lets one instance survive scene loads,
 * Update watches the active scene's name, and SceneOpened acts once for each change of that name.
 * The menus and this class communicate through PlayerPrefs: the pending slot key says that a load
 * is under way, and the shared position keys say where the player goes. The pending key must
 * outlast the loading scene and is used up by the first other scene.
 */
#include "menus/MenuSession.h"

#include <cmath>
#include <cstdio>

#include "menus/InputBinding.h"
#include "menus/MenuKeys.h"
#include "platform/core/GameObject.h"
#include "state/SceneFlow.h"

namespace sg {

MenuSession* MenuSession::instance = nullptr;

void MenuSession::Awake() {
    if (instance && instance != this) {
        // The flag keeps Update idle should it still run before the object is gone, so two
        // sessions never handle the same scene.
        duplicate_ = true;
        Destroy(gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
    InputBinding::ApplyStoredBindings();
}

void MenuSession::OnDestroy() {
    // A duplicate being destroyed must not clear the pointer to the surviving session.
    if (instance == this) instance = nullptr;
}

void MenuSession::Update() {
    if (duplicate_) return;
    // One string compare a frame: the work below runs once per opened scene.
    std::string scene = sceneflow::ActiveSceneName();
    if (scene == lastScene_) return;
    // Scenes are told apart by name alone. Reopening the same scene through the loader counts as
    // new once Update has seen the loader's name in between.
    lastScene_ = scene;
    SceneOpened(scene);
}

void MenuSession::SceneOpened(const std::string& scene) {
    if (PlayerPrefs::GetInt(menus::kToggleHud, 1) == 0) {
        if (GameObject* hud = GameObject::Find(hudName)) hud->SetActive(false);
    }
    // The loading scene returns before the key is deleted, so the choice is still there when the
    // real scene opens.
    if (!PlayerPrefs::HasKey(menus::kSlotLoaded) || scene == loader) return;
    int slot = PlayerPrefs::GetInt(menus::kSlotLoaded);
    // Deleting before the checks makes the choice one-shot: whichever way the code below ends, a
    // later scene does not try it again.
    PlayerPrefs::DeleteKey(menus::kSlotLoaded);
    menus::SlotInfo info = menus::ReadSlot(slot);
    if (info.state != menus::SlotState::InUse) {
        Debug::LogWarning(LogPrefix() + ": the slot chosen for loading (" + std::to_string(slot) +
                          ") is " + menus::SlotStateName(info.state) +
                          "; the player stays where the scene puts it");
        return;
    }
    if (info.sceneName != scene) return;  // another scene was opened in between
    // The slot record supplies only the state and the scene name; the coordinates come from the
    // shared keys. ReadSlot tested the slot's own position, so these values need their own finite
    // check.
    Vector3 at{PlayerPrefs::GetFloat(menus::PlayerPositionKey('x')),
               PlayerPrefs::GetFloat(menus::PlayerPositionKey('y')),
               PlayerPrefs::GetFloat(menus::PlayerPositionKey('z'))};
    if (!std::isfinite(at.x) || !std::isfinite(at.y) || !std::isfinite(at.z)) {
        Debug::LogWarning(LogPrefix() +
                          ": the saved position is not a number; the player "
                          "stays where the scene puts it");
        return;
    }
    GameObject* player = GameObject::FindWithTag("Player");
    if (!player) {
        Debug::LogWarning(LogPrefix() + ": scene '" + scene +
                          "' has no object tagged Player to place");
        return;
    }
    player->transform().SetPosition(at);
    char where[96];
    std::snprintf(where, sizeof where, "(%.2f, %.2f, %.2f)", static_cast<double>(at.x),
                  static_cast<double>(at.y), static_cast<double>(at.z));
    AddTranscriptLine("menu", "Slot " + std::to_string(slot) + " loaded: player at " + where);
}

void MenuSession::Describe(Registry& r) {
    r.Component<MenuSession>("MenuSession")
        .Base<Behaviour>()
        .Doc(
            "Kept across loads (one instance): in each newly opened scene, puts the player at "
            "the position of the slot chosen for loading (then forgets slotLoaded_) and hides "
            "the head-up display when toggleHud is 0.")
        .Field("hudName", &MenuSession::hudName, "name of the head-up display object")
        .Field("loader", &MenuSession::loader, "the loading scene, passed through")
        .Names(FieldRole::Scene);
}

}  // namespace sg

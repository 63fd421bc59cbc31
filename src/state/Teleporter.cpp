/*
 * Takes the player out of the loaded scene in a fixed order: the controller and its player are
 * removed, then the next scene is requested and kamera destroyed. The trigger handlers and Tele
 * run the same steps, and only the handlers test the tag. TeleporterSleep adds the day count to
 * that sequence, at a different point in each of its two entry points.
 */
#include "state/Teleporter.h"

#include "platform/core/Behaviour.h"
#include "platform/packages/ThirdPersonGameController.h"
#include "platform/physics/Collider.h"
#include "state/SceneFlow.h"

namespace sg {

void Teleporter::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player")) return;
    // Only the trigger path sets player; Tele leaves it as it was.
    player = &other.gameObject();
    RemoveGameController();
    ChangeMap();
}

void Teleporter::Tele() {
    RemoveGameController();
    ChangeMap();
}

void Teleporter::ChangeMap() {
    SceneManager::LoadScene(teleportToMap);
    Destroy(kamera.Get());
}

void Teleporter::RemoveGameController() {
    // Looked up afresh for each teleport, replacing whatever gm held before.
    gm = ThirdPersonGameController::Find();
    // An empty gm throws here: the platform logs it and the teleport does not take place.
    Destroy(gm->currentPlayer.Get());
    // Goes last because the player to destroy is reached through gm.
    Destroy(&gm->gameObject());
}

void TeleporterSleep::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player")) return;
    player = &other.gameObject();
    RemoveGameController();
    // Here the removal comes first, so a missing controller throws before the day is counted, the
    // reverse of Tele.
    NextDay();
    ChangeMap();
}

void TeleporterSleep::Tele() {
    // The day is counted before the controller is looked for, so it advances even when the
    // teleport then fails for want of a controller.
    NextDay();
    RemoveGameController();
    ChangeMap();
}

// Both entry points count through here, so one teleport adds exactly 1 to the key that prefs
// holds.
void TeleporterSleep::NextDay() { sceneflow::AddToInt(prefs, 1); }

void Teleporter::Describe(Registry& r) {
    r.Component<Teleporter>("Teleporter")
        .Base<Behaviour>()
        .Doc(
            "Trigger volume: the player entering removes the game controller and opens "
            "teleportToMap.")
        .Field("teleportToMap", &Teleporter::teleportToMap, "scene to open")
        .Names(FieldRole::Scene)
        .Field("kamera", &Teleporter::kamera, "camera object removed after the scene change")
        .Field("player", &Teleporter::player, "set at run time: the object that entered")
        .Field("gm", &Teleporter::gm, "set at run time: the game controller found")
        .Op("Tele", &Teleporter::Tele)
        .Op("ChangeMap", &Teleporter::ChangeMap);
}

void TeleporterSleep::Describe(Registry& r) {
    r.Component<TeleporterSleep>("TeleporterSleep")
        .Base<Teleporter>()
        .Doc(
            "Teleporter that ends the day: adds 1 to the key named by prefs, then opens "
            "teleportToMap.")
        .KeyField("prefs", &TeleporterSleep::prefs, "key of the day number")
        .Op("Tele", &TeleporterSleep::Tele);
}

}  // namespace sg

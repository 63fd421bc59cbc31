#include "state/GameController.h"

#include "platform/core/PlayerPrefs.h"
#include "platform/core/Reflection.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/packages/AdsService.h"
#include "platform/packages/ThirdPersonHUD.h"
#include "state/SceneFlow.h"

namespace sg {

GameController::GameController() {
    modar.SetFieldName("modar");
    hilang.SetFieldName("hilang");
    kontrol.SetFieldName("kontrol");
    kamera.SetFieldName("kamera");
}

void GameController::OnDeathWithoutTemplate() {
    if (displayInfoInFadeText)
        if (ThirdPersonHUD* hud = ThirdPersonHUD::instance()) hud->ShowText("Restarting Scene...");
    StartCoroutine(GameoverAfterDelay());
}

Routine GameController::GameoverAfterDelay() {
    co_await Seconds(respawnTimer);
    Gameover();
}

void GameController::Gameover() {
    Ads::Get().RequestInterstitial();
    modar->SetActive(true);
    hilang->SetActive(false);
}

void GameController::SaveGames() {
    PlayerPrefs::SetString(sceneflow::kSceneName, sceneflow::ActiveSceneName());
    bool flushed = sceneflow::Flush();
    Ads::Get().RequestInterstitial();
    // `Saved` marks a save that reached the file: not set when the flush failed, and flushed
    // itself so that a save is never on disk without its mark.
    if (!flushed) {
        Debug::LogError("Game not saved: the preference file could not be written");
        return;
    }
    PlayerPrefs::SetInt(sceneflow::kSaved, 1);
    sceneflow::Flush();
}

void GameController::Quitgame() {
    if (playerPrefab) {
        StartCoroutine(RespawnRoutine());
        return;
    }
    if (displayInfoInFadeText && ThirdPersonHUD::instance()) StartCoroutine(RespawnRoutine());
    Ads::Get().RequestInterstitial();
    hilang->SetActive(false);
    kontrol->SetActive(false);
    Invoke("Backtomenu", respawnTimers);
    Destroy(kamera.Get());
}

void GameController::Backtomenu() {
    GameObject* body = deadPlayer.Get();
    if (body) StripComponents(*body);
    SceneManager::LoadScene(sceneflow::kMainMenu);
    if (body && destroyBodyAfterDead) Destroy(body);
    Destroy(kamera.Get());
}

void GameController::Describe(Registry& r) {
    r.Component<GameController>("GameController")
        .Base<ThirdPersonGameController>()
        .Doc(
            "The player package's game controller with the game's save, game-over and quit "
            "operations.")
        .Field("modar", &GameController::modar, "game-over panel, shown by Gameover")
        .Field("hilang", &GameController::hilang, "hidden by Gameover and Quitgame")
        .Field("kontrol", &GameController::kontrol, "hidden by Quitgame")
        .Field("kamera", &GameController::kamera,
               "camera object removed by Quitgame and Backtomenu")
        .Field("respawnTimers", &GameController::respawnTimers,
               "seconds from Quitgame to Backtomenu (0)")
        .Op("Gameover", &GameController::Gameover)
        .Op("SaveGames", &GameController::SaveGames)
        .Op("Quitgame", &GameController::Quitgame)
        .Op("Backtomenu", &GameController::Backtomenu);
}

}  // namespace sg

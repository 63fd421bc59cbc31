/*
 * Adds game over, saving and leaving for the menu to the player package's controller. A death
 * without a template waits respawnTimer and then calls Gameover. Quitgame either respawns the
 * player or hides objects and schedules Backtomenu after respawnTimers, which is a separate delay
 * from respawnTimer.
 */
#include "state/GameController.h"

#include "platform/core/Behaviour.h"
#include "platform/packages/AdsService.h"
#include "platform/packages/ThirdPersonHUD.h"
#include "state/SceneFlow.h"

namespace sg {

void GameController::OnDeathWithoutTemplate() {
    // Only the text depends on this flag and on a head-up display being there; the game over
    // follows either way.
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
    // The result is kept for later rather than acted on here, because the ad request and the saved
    // mark follow whether or not the write succeeded.
    bool flushed = PlayerPrefs::Save();
    Ads::Get().RequestInterstitial();
    // The mark is set in the store either way: after a failed flush it reaches the file with the
    // next flush that succeeds, together with the scene it marks.
    PlayerPrefs::SetInt(sceneflow::kSaved, 1);
    if (!flushed) {
        Debug::LogError("Game not saved: the preference file could not be written");
        return;
    }
    // A second flush for the mark, which was set after the first one had run.
    PlayerPrefs::Save();
}

void GameController::Quitgame() {
    // With a player template this respawns the player and stops: nothing is hidden and the menu is
    // not scheduled.
    if (playerPrefab) {
        StartCoroutine(RespawnRoutine());
        return;
    }
    if (displayInfoInFadeText && ThirdPersonHUD::instance()) StartCoroutine(RespawnRoutine());
    Ads::Get().RequestInterstitial();
    hilang->SetActive(false);
    kontrol->SetActive(false);
    // Backtomenu is named by a string, so renaming the method means changing this line too.
    Invoke("Backtomenu", respawnTimers);
    Destroy(kamera.Get());
}

void GameController::Backtomenu() {
    GameObject* body = deadPlayer.Get();
    // A body is stripped whenever there is one, but destroyed further down only when
    // destroyBodyAfterDead is set.
    if (body) StripComponents(*body);
    SceneManager::LoadScene(sceneflow::kMainMenu);
    if (body && destroyBodyAfterDead) Destroy(body);
    // Quitgame destroys the camera as well, but Backtomenu is also an operation of its own and can
    // run without Quitgame before it.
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
               "seconds from Quitgame to Backtomenu")
        .Op("Gameover", &GameController::Gameover)
        .Op("SaveGames", &GameController::SaveGames)
        .Op("Quitgame", &GameController::Quitgame)
        .Op("Backtomenu", &GameController::Backtomenu);
}

}  // namespace sg

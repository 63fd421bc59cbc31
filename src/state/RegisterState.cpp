/*
 * Passes one registry to the Describe function of each scene-flow behaviour, then declares the
 * preference keys that pass state between scenes. The behaviours describe their own fields and
 * operations. The keys are used by several classes, so their defaults and meanings are declared
 * here under the module "state".
 */
#include "state/RegisterState.h"

#include "platform/core/Reflection.h"
#include "state/ChangeScene.h"
#include "state/DataCorrupt.h"
#include "state/Fader.h"
#include "state/GDPRS.h"
#include "state/GameController.h"
#include "state/Gameovers.h"
#include "state/Keluar.h"
#include "state/LevelSelectItem.h"
#include "state/LoadGame.h"
#include "state/LoadingScreen.h"
#include "state/PauseMenuOptions.h"
#include "state/ReloadScene.h"
#include "state/SaveGame.h"
#include "state/SceneButtons.h"
#include "state/SceneMusicManager.h"
#include "state/ScreenFader.h"
#include "state/SplashScreen.h"
#include "state/Teleporter.h"

namespace sg {

void RegisterState(Registry& r) {
    SaveGame::Describe(r);
    LoadGame::Describe(r);
    LoadGames::Describe(r);
    Gameovers::Describe(r);
    ChangeScene::Describe(r);
    ReloadScene::Describe(r);
    // Not a repeat of the line above: the class in namespace delayed registers under a name of its
    // own.
    delayed::ReloadScene::Describe(r);
    ButtonScene::Describe(r);
    ButtonScenez::Describe(r);
    ChangeSceneAds::Describe(r);
    UIButtonScenes::Describe(r);
    Teleporter::Describe(r);
    TeleporterSleep::Describe(r);
    Keluar::Describe(r);
    SplashScreen::Describe(r);
    GDPRS::Describe(r);
    DataCorrupt::Describe(r);
    GameController::Describe(r);
    LoadingScreen::Describe(r);
    Fader::Describe(r);
    ScreenFader::Describe(r);
    LevelSelectItem::Describe(r);
    PauseMenuOptions::Describe(r);
    SceneMusicManager::Describe(r);
    // Four of these strings are also constants in SceneFlow.h, and both spellings must stay equal.
    // The default of 1.0 for musicValue agrees with SceneMusicManager::StoredVolume, which returns
    // 1 while the key is absent.
    r.Module("state")
        .StringKey("sceneName", "",
                   "the saved scene, written by SaveGame and the game controller's SaveGames")
        .StringKey("sceneToLoad", "",
                   "the scene the loading scene opens; read and deleted by it (empty: MainMenu)")
        .IntKey("Saved", 0, "1 once the game controller's SaveGames has saved in game")
        .IntKey("Day", 0, "the in-game day number (first day 1); TeleporterSleep adds 1")
        .FloatKey("musicValue", 1.0f,
                  "the music volume from 0 to 1, read by the scene music manager");
}

}  // namespace sg

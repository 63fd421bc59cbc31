#pragma once
// The game's own game controller: the player package's controller plus saving, the game-over
// panel, quitting to the menu, and the reaction to a death that nothing respawns.
#include "platform/core/Behaviour.h"
#include "platform/packages/ThirdPersonGameController.h"

namespace sg {

class GameObject;
class Registry;

class GameController : public ThirdPersonGameController {
public:
    Ref<GameObject> modar;    // the game-over panel, shown at game over
    Ref<GameObject> hilang;   // hidden at game over and when quitting to the menu
    Ref<GameObject> kontrol;  // hidden when quitting to the menu
    Ref<GameObject> kamera;   // removed when quitting to the menu
    float respawnTimers = 0;  // seconds from quitting to the return to the menu

    // Without a player template: "Restarting Scene..." on the head-up display, then Gameover
    // after the respawn delay.
    void OnDeathWithoutTemplate() override;

    void Gameover();
    void SaveGames();
    void Quitgame();
    void Backtomenu();

    static void Describe(Registry& r);

private:
    Routine GameoverAfterDelay();
};

}  // namespace sg

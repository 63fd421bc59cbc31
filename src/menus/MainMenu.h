#pragma once
// The main menu of the start scene and the menu scene: new game, continue, the signed-in name,
// and the quick-save slot the pause menu's "Save to slot" uses. New game and continue go through
// the scene flow's own ButtonScene and LoadGames on the same object.
#include <string>

#include "platform/core/Behaviour.h"

namespace sg {

class Registry;
class Text;

class MainMenu : public Behaviour {
public:
    int quickSaveSlot = 1;  // written to the store when the menu starts
    Ref<Text> playerText;   // "Player: NAME" or "Not signed in"; unset: not shown
    std::string loader = "LoadingScreen";

    void Start() override;
    // A new game: forgets any slot chosen for loading, then ButtonScene.LoadScene(loader).
    void NewGame();
    // Continue the saved scene: forgets any slot chosen for loading, then LoadGames.Load.
    void Continue();
    void ShowPlayer();

    static void Describe(Registry& r);
};

}  // namespace sg

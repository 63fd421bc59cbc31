#pragma once
// Counters of things found in one scene, shown on a text. The counts live in the behaviour
// only: every opening of the scene starts from the scene's values.
#include <string>

#include "platform/core/Behaviour.h"

namespace sg {

class Text;

class SetNotes : public Behaviour {
public:
    Ref<Text> clueCountText;
    int cluesCollected = 0;
    int cluesToCollect = 10;
    std::string prefs = "Note";  // named by scenes but never read

    void Start() override { UpdateUI(); }
    virtual void ClueCollected();
    virtual void UpdateUI();

    static void Describe(Registry& r);

protected:
    void SetText(std::string text);
};

class SetClues : public SetNotes {
public:
    Ref<GameObject> locked;
    Ref<GameObject> lockedUI;
    Ref<GameObject> unlock;
    Ref<GameObject> unlockUI;

    SetClues() { prefs = "Clue"; }

    void ClueCollected() override;
    void UpdateUI() override;
    void EscapeSequence();

    static void Describe(Registry& r);
};

}  // namespace sg

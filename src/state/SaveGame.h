#pragma once
// Saves the game by storing the active scene's name under `sceneName`. A scene that holds one
// saves itself when it starts; `Save` (a button) saves again and requests an interstitial.
#include "platform/core/Behaviour.h"

namespace sg {

class Registry;

class SaveGame : public Behaviour {
public:
    void Start() override;
    void Save();

    static void Describe(Registry& r);

private:
    // Stores and flushes; false when the store could not be written.
    static bool StoreScene();
    static void Report(bool flushed);
};

}  // namespace sg

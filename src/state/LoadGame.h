#pragma once
// Continue buttons: open the saved scene (`sceneName`) through the loading scene. LoadGames
// also maps saves made in scenes of old names onto the scenes that replaced them.
#include <string>

#include "platform/core/Behaviour.h"

namespace sg {

class Registry;

class LoadGame : public Behaviour {
public:
    std::string starter = "Start";         // opened when nothing is saved
    std::string loader = "LoadingScreen";  // the loading scene

    void Load();

    static void Describe(Registry& r);
};

class LoadGames : public Behaviour {
public:
    std::string starter = "Start";
    std::string loader = "LoadingScreen";

    void Load();

    // The scene that replaced an old saved scene name, or "" when the name is current.
    static std::string Remapped(const std::string& savedName);

    static void Describe(Registry& r);
};

}  // namespace sg

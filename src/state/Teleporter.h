#pragma once
// Trigger volumes that take the player to another scene. The player package's game controller
// keeps itself and its player across loads, so a teleport removes both before the next scene
// opens; the next scene brings its own. TeleporterSleep also ends the day (adds 1 to `Day`).
#include <string>

#include "platform/core/Behaviour.h"

namespace sg {

class GameObject;
class Registry;
class ThirdPersonGameController;

class Teleporter : public Behaviour {
public:
    std::string teleportToMap = "Clubbing";
    Ref<GameObject> kamera;             // camera object removed after the scene change
    Ref<GameObject> player;             // the object that entered
    Ref<ThirdPersonGameController> gm;  // the game controller found

    void OnTriggerEnter(Collider& other) override;
    // Teleports without the trigger check.
    virtual void Tele();
    // Opens teleportToMap and removes kamera, nothing else.
    void ChangeMap();

    static void Describe(Registry& r);

protected:
    // Removes the game controller and its current player; throws (the teleport stops) when the
    // loaded scenes have no game controller.
    void RemoveGameController();
};

class TeleporterSleep : public Teleporter {
public:
    std::string prefs = "Day";

    TeleporterSleep() { teleportToMap = "City"; }

    void OnTriggerEnter(Collider& other) override;
    void Tele() override;

    static void Describe(Registry& r);

private:
    void NextDay();
};

}  // namespace sg
